// The clipboard on Qt's: registered formats as MIME types named after the format, bitmaps as
// images. What is set while the clipboard is open is gathered and published when it closes, so
// that one Copy replaces the desktop's clipboard once with all its formats.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdi_devices.h"
#include "platform/kernel.h"
#include "platform/window.h"

namespace {

constexpr UINT kFirstRegisteredFormat = 0xC000;
// Numbers run from 0xC000 to 0xC000 + 0x3FFF = 0xFFFF, so a registered format fits in 16 bits.
constexpr UINT kRegisteredFormats = 0x4000;

struct RegisteredFormat {
    UINT number;
    std::string name;
};

struct ClipboardState {
    std::vector<RegisteredFormat> formats;
    bool open = false;
    HWND owner = nullptr;
    std::unique_ptr<QMimeData> pending;   // set while open: published on close
    // Kept apart from pending so that closing can tell an emptied clipboard, which clears the
    // desktop's, from one that was only read, which leaves it alone.
    bool changed = false;
    std::vector<HGLOBAL> handedOut;       // blocks of GetClipboardData, freed on close
};

ClipboardState& State()
{
    static ClipboardState state;
    return state;
}

// FNV-1a over the name folded to upper case, as format names compare without case.
UINT FormatNumberOf(const std::string& name)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= static_cast<unsigned char>(std::toupper(c));
        hash *= 16777619u;
    }
    // The number depends on the name alone, not on the order of registration, so a format gets the
    // same number in every run.
    return static_cast<UINT>(kFirstRegisteredFormat + hash % kRegisteredFormats);
}

// The pointer leads into the vector of formats and holds only until the next registration, which
// may move the elements.
const RegisteredFormat* FindFormat(UINT number)
{
    for (const RegisteredFormat& format : State().formats)
        if (format.number == number)
            return &format;
    return nullptr;
}

// "QMAP Vector Graphics" travels as application/x-qmap-vector-graphics.
QString MimeTypeOf(const RegisteredFormat& format)
{
    QString type = QString::fromLatin1(format.name.c_str()).toLower();
    for (QChar& c : type)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('-');
    return QStringLiteral("application/x-") + type;
}

QClipboard* DesktopClipboard()
{
    // Without a QApplication there is no desktop clipboard. OpenClipboard then fails, so the calls
    // that need an open clipboard fail as well.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::clipboard() : nullptr;
}

// Creates the gathering object on the first set, for a program that did not call EmptyClipboard
// after opening.
QMimeData& Pending()
{
    ClipboardState& state = State();
    if (!state.pending)
        state.pending = std::make_unique<QMimeData>();
    return *state.pending;
}

}  // namespace

UINT RegisterClipboardFormat(const char* name)
{
    if (!name || !*name)
        return 0;
    ClipboardState& state = State();
    // A name already known, in upper or lower case, returns its first number, so registering twice
    // is harmless.
    for (const RegisteredFormat& format : state.formats)
        if (qstricmp(format.name.c_str(), name) == 0)
            return format.number;
    const UINT number = FormatNumberOf(name);
    // Two names of one number in one program: the second cannot be told apart, so it is refused.
    if (FindFormat(number))
        return 0;
    state.formats.push_back({number, name});
    return number;
}

BOOL OpenClipboard(HWND owner)
{
    ClipboardState& state = State();
    // The clipboard does not nest: a second open fails until CloseClipboard, whoever the owner is.
    if (state.open || !DesktopClipboard())
        return FALSE;
    state.open = true;
    state.owner = owner;
    state.changed = false;
    state.pending.reset();
    return TRUE;
}

BOOL CloseClipboard()
{
    ClipboardState& state = State();
    if (!state.open)
        return FALSE;
    // Blocks from GetClipboardData live only until here. The caller must copy what it needs before
    // closing and must not free them itself.
    for (HGLOBAL block : state.handedOut)
        GlobalFree(block);
    state.handedOut.clear();
    if (state.changed) {
        QClipboard* clipboard = DesktopClipboard();
        // Qt takes ownership of the released object, and the reset below then finds nothing to
        // delete. With no formats gathered, the desktop clipboard is cleared instead.
        if (state.pending && !state.pending->formats().isEmpty())
            clipboard->setMimeData(state.pending.release());
        else
            clipboard->clear();
    }
    state.pending.reset();
    state.changed = false;
    state.open = false;
    state.owner = nullptr;
    return TRUE;
}

BOOL EmptyClipboard()
{
    ClipboardState& state = State();
    if (!state.open)
        return FALSE;
    // Drops what was gathered since opening. The desktop's clipboard keeps its contents until
    // CloseClipboard.
    state.pending = std::make_unique<QMimeData>();
    state.changed = true;
    return TRUE;
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL data)
{
    ClipboardState& state = State();
    const RegisteredFormat* registered = FindFormat(format);
    // On a null return the block still belongs to the caller; it passes to the clipboard only on
    // success.
    if (!state.open || !registered || !data)
        return nullptr;
    const DWORD size = GlobalSize(data);
    const void* bytes = GlobalLock(data);
    if (!bytes)
        return nullptr;
    Pending().setData(MimeTypeOf(*registered),
                      QByteArray(static_cast<const char*>(bytes), static_cast<qsizetype>(size)));
    GlobalUnlock(data);
    GlobalFree(data);   // the clipboard holds its own copy now
    state.changed = true;
    // The handle comes back only as a sign of success, as its block has just been freed.
    return data;
}

HBITMAP SetClipboardData(UINT format, HBITMAP bitmap)
{
    ClipboardState& state = State();
    if (!state.open || format != CF_BITMAP || !bitmap)
        return nullptr;
    const QImage image = BitmapImage(bitmap);
    if (image.isNull())
        return nullptr;
    Pending().setImageData(image);
    // The bitmap is deleted only once its image has been gathered; after a failure above, the
    // caller still owns it.
    DeleteObject(bitmap);
    state.changed = true;
    return bitmap;
}

HGLOBAL GetClipboardData(UINT format)
{
    ClipboardState& state = State();
    const RegisteredFormat* registered = FindFormat(format);
    if (!state.open || !registered)
        return nullptr;
    // Reads the desktop's clipboard and not the pending data, so a format set since opening cannot
    // be read back before closing.
    const QMimeData* data = DesktopClipboard()->mimeData();
    const QString type = MimeTypeOf(*registered);
    if (!data || !data->hasFormat(type))
        return nullptr;
    const QByteArray bytes = data->data(type);
    // The size is checked in the wide type before it is narrowed to DWORD below, where a larger
    // one would wrap. Empty data counts as absent.
    if (bytes.isEmpty() || static_cast<unsigned long long>(bytes.size()) > kMaxGlobalBlockBytes)
        return nullptr;
    HGLOBAL block = GlobalAlloc(GHND, static_cast<DWORD>(bytes.size()));
    if (!block)
        return nullptr;
    void* at = GlobalLock(block);
    if (!at) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(at, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    GlobalUnlock(block);
    // Noted only after the copy succeeded; the failure path above frees the block itself, so no
    // block is freed twice.
    state.handedOut.push_back(block);
    return block;
}

// Works on a closed clipboard too, as it only asks the desktop's and takes no data.
BOOL IsClipboardFormatAvailable(UINT format)
{
    QClipboard* clipboard = DesktopClipboard();
    if (!clipboard)
        return FALSE;
    const QMimeData* data = clipboard->mimeData();
    if (!data)
        return FALSE;
    if (format == CF_BITMAP)
        return data->hasImage() ? TRUE : FALSE;
    const RegisteredFormat* registered = FindFormat(format);
    return registered && data->hasFormat(MimeTypeOf(*registered)) ? TRUE : FALSE;
}
