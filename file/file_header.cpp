// Header check and header encoding.
#include "file/file_header.h"

#include <cstring>

#include "file/little_endian.h"

namespace drawing_file {

namespace {

bool IsBlank(BYTE c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One "%d" conversion: leading blanks, an optional sign, at least one digit. The value is
// clamped far beyond any version, so that long digit runs cannot overflow.
bool ScanNumber(const BYTE*& at, const BYTE* end, long long& value)
{
    while (at < end && IsBlank(*at))
        ++at;
    bool negative = false;
    if (at < end && (*at == '+' || *at == '-'))
        negative = *at++ == '-';
    if (at == end || *at < '0' || *at > '9')
        return false;
    value = 0;
    for (; at < end && *at >= '0' && *at <= '9'; ++at)
        value = value < 1000000000 ? value * 10 + (*at - '0') : value;
    if (negative)
        value = -value;
    return true;
}

}  // namespace

int SignatureVersion(const BYTE* signature)
{
    const bool product = std::memcmp(signature, kProductSignature, sizeof(kProductSignature) - 1) == 0;
    const bool sibling = std::memcmp(signature, kSiblingSignature, sizeof(kSiblingSignature) - 1) == 0;
    if (!product && !sibling)
        return 0;
    // "%d.%d" from offset 11 on; what follows the minor number does not count.
    const BYTE* at = signature + kVersionOffset;
    const BYTE* end = signature + kSignatureSize;
    long long major = 0;
    long long minor = 0;
    if (!ScanNumber(at, end, major) || at == end || *at++ != '.' || !ScanNumber(at, end, minor))
        return 0;
    const long long version = major * 100 + minor;
    return version == kVersion110 || version == kVersion100 ? static_cast<int>(version) : 0;
}

void EncodeHeader(const FileHeader& header, BYTE* out)
{
    std::memcpy(out, kSignatureText, kSignatureSize);
    BYTE* at = out + kSignatureSize;
    PutReal(at, header.plotScale);
    for (int i = 0; i < 4; ++i)
        PutReal(at + 8 + 8 * i, header.view[i]);
    for (int i = 0; i < 4; ++i)
        PutReal(at + 40 + 8 * i, header.reserved[i]);
}

bool DecodeHeader(const BYTE* in, FileHeader& header)
{
    header.version = SignatureVersion(in);
    if (header.version == 0)
        return false;
    const BYTE* at = in + kSignatureSize;
    header.plotScale = GetReal(at);
    for (int i = 0; i < 4; ++i)
        header.view[i] = GetReal(at + 8 + 8 * i);
    for (int i = 0; i < 4; ++i)
        header.reserved[i] = GetReal(at + 40 + 8 * i);
    return true;
}

}  // namespace drawing_file
