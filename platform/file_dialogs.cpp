// GetOpenFileName and GetSaveFileName: Qt's own (non-native) file dialog run through our modal
// loop, with the checks of the OFN_ flags made here so that every question is our message box.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <cstring>
#include <string>

#include "platform/dialog.h"
#include "platform/modal_loop.h"
#include "platform/path_encoding.h"
#include "platform/widget_window.h"
#include "platform/window.h"

namespace {

// The dialog's paths are Unicode; the program's are 8-bit (path_encoding.h), and every name the
// dialog can show makes the round trip.
std::string ProgramPath(const QString& path)
{
    return ProgramPathFromHost(QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString());
}

QString DialogPath(const char* path, std::size_t length)
{
    return QFile::decodeName(QByteArray::fromStdString(HostBytesOfProgramPath(std::string_view(path, length))));
}

struct Filter {
    QString description;
    QStringList patterns;
};

// "Description\0*.A;*.B\0...\0\0" into its pairs; a description without a pattern is dropped.
std::vector<Filter> ReadFilters(const char* list)
{
    std::vector<Filter> filters;
    if (list == nullptr)
        return filters;
    while (*list != '\0') {
        const char* description = list;
        const char* pattern = description + std::strlen(description) + 1;
        if (*pattern == '\0')
            break;
        filters.push_back({QString::fromLatin1(description),
                           QString::fromLatin1(pattern).split(';', Qt::SkipEmptyParts)});
        list = pattern + std::strlen(pattern) + 1;
    }
    return filters;
}

// Qt reads a filter's patterns from the parentheses at its end; a description that already
// ends with its patterns ("Drawing File (*.QM1)") is shown as it is.
QString QtFilter(const Filter& filter)
{
    const QString patterns = "(" + filter.patterns.join(' ') + ")";
    QString description = filter.description;
    description.replace(';', ' ');
    if (description.endsWith(patterns, Qt::CaseInsensitive))
        return description;
    return filter.description + " " + patterns;
}

class FileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    ModalRun run;
};

QString Title(const OPENFILENAME& record, bool save)
{
    if (record.lpstrTitle && *record.lpstrTitle)
        return QString::fromLatin1(record.lpstrTitle);
    return save ? QStringLiteral("Save As") : QStringLiteral("Open");
}

// One showing of the dialog: the chosen path, or empty on Cancel.
QString AskForPath(const OPENFILENAME& record, bool save, QString& proposal, DWORD& filterIndex)
{
    const std::vector<Filter> filters = ReadFilters(record.lpstrFilter);
    FileDialog dialog(nullptr);   // a Qt parent would be disabled with the owner
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setWindowTitle(Title(record, save));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setFilter(QDir::AllEntries | QDir::AllDirs | QDir::NoDotAndDotDot);   // not case-sensitive
    QStringList qtFilters;
    for (const Filter& filter : filters)
        qtFilters << QtFilter(filter);
    if (!qtFilters.isEmpty()) {
        dialog.setNameFilters(qtFilters);
        const DWORD index = filterIndex >= 1 && filterIndex <= qtFilters.size() ? filterIndex : 1;
        dialog.selectNameFilter(qtFilters[index - 1]);
    }
    const QString initialDir = record.lpstrInitialDir && *record.lpstrInitialDir
        ? DialogPath(record.lpstrInitialDir, std::strlen(record.lpstrInitialDir)) : QDir::currentPath();
    dialog.setDirectory(initialDir);
    if (!proposal.isEmpty())
        dialog.selectFile(proposal);
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&dialog] { FinishModal(dialog.run); });

    ModalDescription modal;
    modal.kind = save ? ModalKind::SaveFile : ModalKind::OpenFile;
    modal.widget = &dialog;
    modal.text = Title(record, save).toStdString();
    modal.flags = record.Flags;
    if (!RunModalLoop(dialog.run, modal) || dialog.result() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return {};
    filterIndex = qtFilters.indexOf(dialog.selectedNameFilter()) + 1;
    proposal = chosen.first();
    return chosen.first();
}

// The default extension goes on a name without one.
QString WithDefaultExtension(const QString& path, const char* extension)
{
    if (extension == nullptr || *extension == '\0' || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + "." + QString::fromLatin1(extension);
}

// The caption of the dialog's own questions.
const char* Caption(bool save) { return save ? "Save As" : "Open"; }

// The OFN_ checks; false sends the user back to the dialog (after saying why).
bool Acceptable(const OPENFILENAME& record, const QString& path, bool save)
{
    const QFileInfo info(path);
    const std::string shown = ProgramPath(path);
    const char* caption = Caption(save);
    if ((record.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !info.absoluteDir().exists()) {
        MessageBox(record.hwndOwner, (shown + "\nThe folder does not exist.\nCheck the path and try again.").c_str(),
                   caption, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if ((record.Flags & OFN_FILEMUSTEXIST) && !info.isFile()) {
        MessageBox(record.hwndOwner, (shown + "\nThe file does not exist.\nCheck the name and try again.").c_str(),
                   caption, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (save && (record.Flags & OFN_OVERWRITEPROMPT) && info.exists()) {
        return MessageBox(record.hwndOwner, (shown + " already exists.\nDo you want to replace it?").c_str(),
                          caption, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
    }
    return true;
}

BOOL RunFileDialog(OPENFILENAME* record, bool save)
{
    SetCommonDialogError(0);
    if (record == nullptr || record->lStructSize != sizeof(OPENFILENAME)) {
        SetCommonDialogError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (record->lpstrFile == nullptr || record->nMaxFile == 0) {
        SetCommonDialogError(CDERR_INITIALIZATION);
        return FALSE;
    }
    const std::size_t proposedLength = strnlen(record->lpstrFile, record->nMaxFile);
    QString proposal = DialogPath(record->lpstrFile, proposedLength);
    DWORD filterIndex = record->nFilterIndex;
    const ModalOwner savedOwner = DisableOwnerForModal(record->hwndOwner);
    QString path;
    std::string bytes;
    for (;;) {
        path = AskForPath(*record, save, proposal, filterIndex);
        if (path.isEmpty())
            break;
        path = WithDefaultExtension(path, record->lpstrDefExt);
        proposal = path;
        bytes = ProgramPath(path);
        // A path the caller's buffer cannot hold is refused here, and the choice stays open to
        // the user, rather than ending the dialog as if nothing had been chosen.
        if (bytes.size() + 1 > record->nMaxFile) {
            MessageBox(record->hwndOwner, "The path is too long.", Caption(save),
                       MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        if (Acceptable(*record, path, save))
            break;
    }
    ReturnToOwner(savedOwner);
    if (path.isEmpty())
        return FALSE;

    std::memcpy(record->lpstrFile, bytes.c_str(), bytes.size() + 1);
    const std::size_t slash = bytes.rfind('/') + 1;   // 0 when there is no folder
    record->nFileOffset = static_cast<UINT>(slash);
    const std::size_t dot = bytes.rfind('.');
    record->nFileExtension = dot != std::string::npos && dot >= slash ? static_cast<UINT>(dot + 1) : 0;
    record->nFilterIndex = filterIndex;
    if (record->lpstrFileTitle && record->nMaxFileTitle > 0) {
        const std::string name = bytes.substr(slash, record->nMaxFileTitle - 1);
        std::memcpy(record->lpstrFileTitle, name.c_str(), name.size() + 1);
    }
    return TRUE;
}

}  // namespace

BOOL GetOpenFileName(OPENFILENAME* record)
{
    return RunFileDialog(record, false);
}

BOOL GetSaveFileName(OPENFILENAME* record)
{
    return RunFileDialog(record, true);
}
