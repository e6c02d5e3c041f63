// The drawing file's header: the signature text with its version, and the nine reals after it.
#pragma once

#include "file/record_layout.h"
#include "platform/types.h"

namespace drawing_file {

struct FileHeader {
    int version = kVersion110;      // major * 100 + minor: 110 or 100
    double plotScale = 1.0;
    double view[4] = {0, 0, 8.5, 11.0};   // x min, y min, x max, y max
    double reserved[4] = {0, 0, 0, 0};
};

// The version of a signature text (kSignatureSize bytes): 110 or 100, or 0 when the signature
// is not the product's or the sibling's, or the version is another one.
int SignatureVersion(const BYTE* signature);

// Writes the signature of version 1.10 and the reals into kHeaderSize bytes.
void EncodeHeader(const FileHeader& header, BYTE* out);
// Reads kHeaderSize bytes; false when the signature is refused.
bool DecodeHeader(const BYTE* in, FileHeader& header);

}  // namespace drawing_file
