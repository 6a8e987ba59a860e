//-----------------------------------------------------------------------------
// The file dialog's files of undecodable names, listed after Qt's entries.
//-----------------------------------------------------------------------------
#include "platform/qt/undecodable_files.h"

#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/qt/qt_text.h"

namespace {

// Marks a row of this model's own in its index (never a node of the file
// system model, whose indexes carry its nodes' addresses).
const char kOwnRow = 0;
// Only the address counts: createIndex stores it, internalPointer gives it back for comparison,
// and the char itself is not read.
void* OwnRowMark() {
    return const_cast<char*>(&kOwnRow);
}

// The order is that of the columns of QFileSystemModel, as the added rows stand in the same table.
enum Column { kName, kSize, kType, kModified };

// Whether the name decodes as UTF-8: it comes back from Qt unchanged.
bool Decodes(const std::string& bytes, const QString& shown) {
    // A bad byte decoded as U+FFFD comes back as three bytes, so a name of one such byte has size
    // 1 against 3. The sizes are compared first, which also keeps std::equal within the encoded
    // text.
    const QByteArray back = shown.toUtf8();
    return static_cast<size_t>(back.size()) == bytes.size() &&
           std::equal(bytes.begin(), bytes.end(), back.constData());
}

bool MatchesAny(const QString& name, const QStringList& patterns, bool caseSensitive) {
    if (patterns.isEmpty())
        return true;
    for (const QString& pattern : patterns) {
        // The converted pattern is anchored at both ends: "*.txt" matches "a.txt" but not
        // "a.txt.bak".
        const QRegularExpression expression(
            QRegularExpression::wildcardToRegularExpression(pattern),
            caseSensitive ? QRegularExpression::NoPatternOption
                          : QRegularExpression::CaseInsensitiveOption);
        if (expression.match(name).hasMatch())
            return true;
    }
    return false;
}

// The system's description of the file's type, from its name and its first
// bytes, as the file system model describes the others.
QString TypeOf(const std::string& path, const QString& shown) {
    std::ifstream in(path, std::ios::binary);
    QByteArray head(4096, '\0');
    in.read(head.data(), head.size());
    // A shorter file leaves its real length in gcount, and one that cannot be opened leaves 0; the
    // type then comes from the name alone.
    head.resize(static_cast<qsizetype>(std::max<std::streamsize>(in.gcount(), 0)));
    const QMimeType type = QMimeDatabase().mimeTypeForFileNameAndData(shown, head);
    return type.comment().isEmpty() ? type.name() : type.comment();
}

} // namespace

UndecodableFilesModel::UndecodableFilesModel(QObject* parent) : QIdentityProxyModel(parent) {}

// The order matters: Drop still needs the old source to count its rows, and the base call makes
// the layout connections that are cut below, so they can be cut only after it.
void UndecodableFilesModel::setSourceModel(QAbstractItemModel* source) {
    Drop();
    QIdentityProxyModel::setSourceModel(source);
    auto* files = qobject_cast<QFileSystemModel*>(source);
    if (!files)
        return;
    // A new order of the folder's entries (the model sorts them as it reads
    // them) keeps the rows added here, and their marks in the list, which
    // the identity model would drop as rows it cannot map: the change is
    // passed on here instead.
    disconnect(files, &QAbstractItemModel::layoutAboutToBeChanged, this, nullptr);
    disconnect(files, &QAbstractItemModel::layoutChanged, this, nullptr);
    connect(files, &QAbstractItemModel::layoutAboutToBeChanged, this,
            [this](const QList<QPersistentModelIndex>& parents, LayoutChangeHint hint) {
                BeginLayoutChange(parents, hint);
            });
    connect(files, &QAbstractItemModel::layoutChanged, this,
            [this](const QList<QPersistentModelIndex>& parents, LayoutChangeHint hint) {
                EndLayoutChange(parents, hint);
            });
    connect(files, &QFileSystemModel::rootPathChanged, this, [this] { List(); });
    // The folder's own entry gone (with its rows, which the views dropped
    // with it), or the whole model read anew.
    connect(files, &QAbstractItemModel::rowsRemoved, this, [this] {
        // m_folder is a persistent index and turns invalid by itself when its row goes. Removals
        // elsewhere leave it valid, and the files are kept.
        if (!m_files.empty() && !m_folder.isValid()) {
            m_files.clear();
            m_folder = QPersistentModelIndex();
        }
    });
    // No removal is announced, as a reset makes the views discard their indexes anyway. The rows
    // are listed again once it has ended.
    connect(files, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_files.clear();
        m_folder = QPersistentModelIndex();
    });
    connect(files, &QAbstractItemModel::modelReset, this, [this] { List(); });
    List();
}

// An invalid parent stands for the top level and stays invalid. An empty list stays empty, which
// tells the views that the whole model may have changed.
QList<QPersistentModelIndex>
UndecodableFilesModel::Mapped(const QList<QPersistentModelIndex>& sourceParents) const {
    QList<QPersistentModelIndex> parents;
    parents.reserve(sourceParents.size());
    for (const QPersistentModelIndex& parent : sourceParents)
        parents << (parent.isValid() ? QPersistentModelIndex(mapFromSource(parent))
                                     : QPersistentModelIndex());
    return parents;
}

// The signal goes out first, so that persistent indexes the views make in answer to it are in the
// list read next. Added rows are remembered by their bytes, as their row numbers depend on the
// count of listed entries; the others by a persistent source index, which the source keeps up to
// date through its own change.
void UndecodableFilesModel::BeginLayoutChange(const QList<QPersistentModelIndex>& sourceParents,
                                              LayoutChangeHint hint) {
    emit layoutAboutToBeChanged(Mapped(sourceParents), hint);
    m_layout = {};
    for (const QModelIndex& index : persistentIndexList()) {
        if (const File* file = FileAt(index))
            m_layout.own.push_back({index, file->bytes});
        else if (index.internalPointer() != OwnRowMark())
            m_layout.listed.push_back({index, QPersistentModelIndex(mapToSource(index))});
    }
}

void UndecodableFilesModel::EndLayoutChange(const QList<QPersistentModelIndex>& sourceParents,
                                            LayoutChangeHint hint) {
    // All at once: an index's new place may be another's old one.
    QModelIndexList from;
    QModelIndexList to;
    for (const auto& [index, source] : m_layout.listed) {
        from << index;
        to << mapFromSource(source);
    }
    for (const auto& [index, bytes] : m_layout.own) {
        // RowOf counts from the present number of listed entries. The second added file is at row
        // 4 after 3 entries, and would be at row 6 after 5. It answers for column 0, so the
        // index's own column is put back; a file no longer held gives an invalid index.
        const QModelIndex row = RowOf(bytes);
        from << index;
        to << (row.isValid() ? createIndex(row.row(), index.column(), OwnRowMark())
                             : QModelIndex());
    }
    // Done before layoutChanged is sent, so that its receivers already find their indexes at the
    // new places.
    changePersistentIndexList(from, to);
    m_layout = {};
    emit layoutChanged(Mapped(sourceParents), hint);
}

// List runs by itself on a new source, a new root path or a reset. Undecodable files that come or
// go while the folder stays open, or a changed filter, need this call.
void UndecodableFilesModel::Refresh() {
    List();
}

QFileSystemModel* UndecodableFilesModel::Files() const {
    return qobject_cast<QFileSystemModel*>(sourceModel());
}

QModelIndex UndecodableFilesModel::FolderRow() const {
    return m_files.empty() || !m_folder.isValid() ? QModelIndex()
                                                  : mapFromSource(QModelIndex(m_folder));
}

// m_folder is an index of column 0, so the same folder's other columns compare unequal and get no
// added rows.
bool UndecodableFilesModel::IsFolder(const QModelIndex& parent) const {
    return !m_files.empty() && m_folder.isValid() && parent.isValid() &&
           parent.internalPointer() != OwnRowMark() && mapToSource(parent) == m_folder;
}

bool UndecodableFilesModel::IsUndecodable(const QModelIndex& index) const {
    return FileAt(index) != nullptr;
}

// Added rows follow the listed ones: after 3 entries, row 4 is m_files[1]. A row kept from an
// earlier listing may be out of range and gives null though it carries the mark, so callers test
// the mark as well before they turn to the base class. The pointer is into m_files and ends with
// the next Drop.
const UndecodableFilesModel::File* UndecodableFilesModel::FileAt(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this || index.internalPointer() != OwnRowMark() ||
        !m_folder.isValid())
        return nullptr;
    const int row = index.row() - sourceModel()->rowCount(m_folder);
    return row >= 0 && row < static_cast<int>(m_files.size()) ? &m_files[static_cast<size_t>(row)]
                                                              : nullptr;
}

// The removal is announced while m_files is still filled, because FolderRow gives an invalid index
// once it is empty. With 3 listed entries and 2 files here, rows 3 to 4 go. If the folder's index
// is already invalid, there is no row to announce and the list is just cleared.
void UndecodableFilesModel::Drop() {
    if (!m_files.empty() && m_folder.isValid()) {
        const int first = sourceModel()->rowCount(m_folder);
        beginRemoveRows(FolderRow(), first, first + static_cast<int>(m_files.size()) - 1);
        m_files.clear();
        endRemoveRows();
    }
    m_files.clear();
    m_folder = QPersistentModelIndex();
}

// Removes the old rows, reads the root folder straight from the file system, keeps the regular
// files whose names do not survive decoding and pass the source's filters, and appends them
// sorted. Each early return leaves the model with the source's rows alone.
void UndecodableFilesModel::List() {
    Drop();
    QFileSystemModel* files = Files();
    if (!files)
        return;
    const QString folderPath = files->rootPath();
    const QModelIndex folder = folderPath.isEmpty() ? QModelIndex() : files->index(folderPath);
    const QDir::Filters filter = files->filter();
    if (!folder.isValid() || !(filter & QDir::Files))
        return;
    const std::string folderBytes = Utf8FromQt(folderPath);
    std::vector<File> found;
    std::error_code error;
    // Both the constructor and increment report through error instead of throwing. A failure
    // midway ends the loop, and the files found so far are still listed.
    for (std::filesystem::directory_iterator
             it(folderBytes, std::filesystem::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
        File file;
        file.bytes = it->path().filename().native();
        file.shown = QtFromUtf8(file.bytes);
        // Kept apart from error, which ends the loop: an entry whose type cannot be read is merely
        // skipped.
        std::error_code kind;
        if (Decodes(file.bytes, file.shown) || !it->is_regular_file(kind) ||
            (file.bytes.front() == '.' && !(filter & QDir::Hidden)))
            continue;
        file.matches =
            MatchesAny(file.shown, files->nameFilters(), (filter & QDir::CaseSensitive) != 0);
        // A name outside the filters is dropped, or, when the source disables such files instead
        // of hiding them, kept with matches false, which flags shows as not enabled.
        if (!file.matches && !files->nameFilterDisables())
            continue;
        struct stat status {};
        // If the call fails, the file is still listed, with the size and time File starts with.
        if (::stat(it->path().c_str(), &status) == 0) {
            file.size = status.st_size;
            file.modified = QDateTime::fromSecsSinceEpoch(status.st_mtim.tv_sec);
        }
        file.type = TypeOf(it->path().native(), file.shown);
        found.push_back(std::move(file));
    }
    if (found.empty())
        return;
    std::sort(found.begin(), found.end(), [](const File& a, const File& b) {
        const int order = QString::localeAwareCompare(a.shown, b.shown);
        // Two names can differ in their bad bytes and yet look the same; comparing the bytes gives
        // them a fixed order.
        return order != 0 ? order < 0 : a.bytes < b.bytes;
    });
    const int first = files->rowCount(folder);
    // The new rows are announced before m_folder and m_files are set, since rowCount grows as soon
    // as both are. With 3 listed entries and 2 files found, they are rows 3 to 4.
    beginInsertRows(mapFromSource(folder), first, first + static_cast<int>(found.size()) - 1);
    m_folder = QPersistentModelIndex(folder);
    m_folderPath = folderPath;
    m_files = std::move(found);
    endInsertRows();
}

// Turns a path made of shown names back into the bytes the file system knows, or gives nullopt
// when the path is not one of the added files.
std::optional<std::string> UndecodableFilesModel::NativePath(const QString& path,
                                                             const QModelIndex& row) const {
    if (m_files.empty())
        return std::nullopt;
    const QFileInfo info(path);
    if (QDir::cleanPath(info.absolutePath()) != QDir::cleanPath(m_folderPath))
        return std::nullopt;
    const QString name = info.fileName();
    const File* file = FileAt(row);
    // The row decides between files that look the same. Without a fitting row, the first file of
    // that shown name in sorted order is taken.
    if (!file || file->shown != name) {
        const auto same = std::find_if(m_files.begin(), m_files.end(),
                                       [&name](const File& f) { return f.shown == name; });
        file = same == m_files.end() ? nullptr : &*same;
    }
    if (!file)
        return std::nullopt;
    std::string folder = Utf8FromQt(QDir::cleanPath(m_folderPath));
    // The root folder already ends in a slash and must not get a second one.
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder + file->bytes;
}

// Searches by bytes, which are unique within a folder, where shown names need not be.
QModelIndex UndecodableFilesModel::RowOf(const std::string& bytes) const {
    const auto file = std::find_if(m_files.begin(), m_files.end(),
                                   [&bytes](const File& f) { return f.bytes == bytes; });
    if (file == m_files.end() || !m_folder.isValid())
        return QModelIndex();
    return index(sourceModel()->rowCount(m_folder) + static_cast<int>(file - m_files.begin()), 0,
                 FolderRow());
}

QModelIndex UndecodableFilesModel::index(int row, int column, const QModelIndex& parent) const {
    if (IsFolder(parent)) {
        const int listed = sourceModel()->rowCount(m_folder);
        // With 3 listed entries and 2 added files, rows 3 and 4 get the mark, row 5 is invalid,
        // and rows 0 to 2 go to the base class.
        if (row >= listed) {
            if (row - listed >= static_cast<int>(m_files.size()) || column < 0 ||
                column >= columnCount(parent))
                return QModelIndex();
            return createIndex(row, column, OwnRowMark());
        }
    }
    return QIdentityProxyModel::index(row, column, parent);
}

QModelIndex UndecodableFilesModel::parent(const QModelIndex& child) const {
    if (child.isValid() && child.internalPointer() == OwnRowMark())
        return FolderRow();
    return QIdentityProxyModel::parent(child);
}

// Goes through index and parent here, so that a step from a listed row to an added one works; the
// source knows no such neighbour.
QModelIndex UndecodableFilesModel::sibling(int row, int column, const QModelIndex& index) const {
    return index.isValid() ? this->index(row, column, parent(index)) : QModelIndex();
}

int UndecodableFilesModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() && parent.internalPointer() == OwnRowMark())
        return 0;
    const int listed = QIdentityProxyModel::rowCount(parent);
    return IsFolder(parent) ? listed + static_cast<int>(m_files.size()) : listed;
}

bool UndecodableFilesModel::hasChildren(const QModelIndex& parent) const {
    if (parent.isValid() && parent.internalPointer() == OwnRowMark())
        return false;
    // IsFolder holds only with at least one added file, so a folder with no listed entries still
    // shows as having children.
    return IsFolder(parent) || QIdentityProxyModel::hasChildren(parent);
}

bool UndecodableFilesModel::canFetchMore(const QModelIndex& parent) const {
    if (parent.isValid() && parent.internalPointer() == OwnRowMark())
        return false;
    return QIdentityProxyModel::canFetchMore(parent);
}

// An added row must not reach the source, which would take the mark for the address of one of its
// nodes.
void UndecodableFilesModel::fetchMore(const QModelIndex& parent) {
    if (!parent.isValid() || parent.internalPointer() != OwnRowMark())
        QIdentityProxyModel::fetchMore(parent);
}

QVariant UndecodableFilesModel::data(const QModelIndex& index, int role) const {
    const File* file = FileAt(index);
    // An added row whose file is gone gets an empty value and is kept from the base class.
    if (!file)
        return index.isValid() && index.internalPointer() == OwnRowMark()
                   ? QVariant()
                   : QIdentityProxyModel::data(index, role);
    // Built from the shown name, so it does not open the file; NativePath gives the path that
    // does.
    const QString path = QDir(m_folderPath).filePath(file->shown);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case kName:
            return file->shown;
        case kSize:
            return QLocale::system().formattedDataSize(file->size);
        case kType:
            return file->type;
        case kModified:
            return QLocale::system().toString(file->modified, QLocale::ShortFormat);
        default:
            return QVariant();
        }
    case Qt::DecorationRole:
        if (index.column() == kName && Files() && Files()->iconProvider())
            return Files()->iconProvider()->icon(QAbstractFileIconProvider::File);
        return QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == kSize
                   ? QVariant(static_cast<int>(Qt::AlignTrailing | Qt::AlignVCenter))
                   : QVariant();
    case QFileSystemModel::FilePathRole:
        return path;
    case QFileSystemModel::FileNameRole:
        return file->shown;
    default:
        return QVariant();
    }
}

// Collected through data, as the source has no item to ask for an added row.
QMap<int, QVariant> UndecodableFilesModel::itemData(const QModelIndex& index) const {
    if (!index.isValid() || index.internalPointer() != OwnRowMark())
        return QIdentityProxyModel::itemData(index);
    QMap<int, QVariant> roles;
    for (int role : {int(Qt::DisplayRole), int(Qt::DecorationRole)})
        if (const QVariant value = data(index, role); value.isValid())
            roles.insert(role, value);
    return roles;
}

bool UndecodableFilesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (index.isValid() && index.internalPointer() == OwnRowMark())
        return false;
    return QIdentityProxyModel::setData(index, value, role);
}

Qt::ItemFlags UndecodableFilesModel::flags(const QModelIndex& index) const {
    const File* file = FileAt(index);
    if (!file)
        return index.isValid() && index.internalPointer() == OwnRowMark()
                   ? Qt::NoItemFlags
                   : QIdentityProxyModel::flags(index);
    // Neither editable nor draggable; a file outside the name filters also lacks the enabled flag.
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (file->matches)
        flags |= Qt::ItemIsEnabled;
    return flags;
}

// The base class would make a source index that carries the mark as its node. The invalid index
// returned instead also means the top level, so callers that must tell the two apart test the mark
// first.
QModelIndex UndecodableFilesModel::mapToSource(const QModelIndex& proxyIndex) const {
    if (proxyIndex.isValid() && proxyIndex.internalPointer() == OwnRowMark())
        return QModelIndex();
    return QIdentityProxyModel::mapToSource(proxyIndex);
}

QMimeData* UndecodableFilesModel::mimeData(const QModelIndexList& indexes) const {
    QModelIndexList listed;
    for (const QModelIndex& index : indexes)
        if (index.internalPointer() != OwnRowMark())
            listed << index;
    // Added rows are left out, as they have no source index. With nothing else selected the answer
    // is null, and a view then starts no drag.
    return listed.isEmpty() ? nullptr : QIdentityProxyModel::mimeData(listed);
}
