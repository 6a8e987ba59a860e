//-----------------------------------------------------------------------------
// The files of the file dialog's folder whose names are not UTF-8. Qt's own
// listing of a folder passes over a name it cannot decode, yet on this
// system a name is bytes: such a file is listed after Qt's entries, shown
// with U+FFFD for the bytes that do not decode, and taken by its bytes.
//-----------------------------------------------------------------------------
#pragma once

#ifndef ORV_PLATFORM_QT_BACKEND
#error "A private header of the Qt backend: the framework reaches it through platform/backend/."
#endif

#include <QDateTime>
#include <QIdentityProxyModel>
#include <QPersistentModelIndex>
#include <QString>

#include <optional>
#include <string>
#include <vector>

class QFileSystemModel;

// A model over the file dialog's file system model: its entries unchanged,
// and under the folder shown (the model's root path) one row more for each
// regular file of an undecodable name that the name filters let through.
// Such a row has no entry of the file system model below it.
class UndecodableFilesModel : public QIdentityProxyModel {
public:
    explicit UndecodableFilesModel(QObject* parent);

    // Takes the file system model and follows the folder it shows.
    void setSourceModel(QAbstractItemModel* source) override;
    // Reads the folder anew (after the name filters changed).
    void Refresh();
    // Whether the row is one of the files added here.
    bool IsUndecodable(const QModelIndex& index) const;
    // The path of a file as the dialog gives it (the name as shown) with
    // the name's own bytes when it is one of the files added here: the
    // file of that row when given, else the first shown by that name.
    // Nothing for any other path.
    std::optional<std::string> NativePath(const QString& path,
                                          const QModelIndex& row = QModelIndex()) const;

    // The row of the file of that name in the folder shown; invalid when
    // it is not one of the files added here.
    QModelIndex RowOf(const std::string& bytes) const;

    QModelIndex index(int row, int column, const QModelIndex& parent) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent) const override;
    bool hasChildren(const QModelIndex& parent) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role) const override;
    QMap<int, QVariant> itemData(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

private:
    struct File {
        std::string bytes; // the name as the file system holds it
        QString shown;
        qint64 size = 0;
        QDateTime modified;
        QString type;
        bool matches = true; // by the name filters
    };

    QFileSystemModel* Files() const;
    // The row of the folder shown in this model; invalid when none is.
    QModelIndex FolderRow() const;
    bool IsFolder(const QModelIndex& parent) const;
    const File* FileAt(const QModelIndex& index) const;
    void Drop();
    void List();
    QList<QPersistentModelIndex> Mapped(const QList<QPersistentModelIndex>& sourceParents) const;
    void BeginLayoutChange(const QList<QPersistentModelIndex>& sourceParents,
                           LayoutChangeHint hint);
    void EndLayoutChange(const QList<QPersistentModelIndex>& sourceParents, LayoutChangeHint hint);

    QPersistentModelIndex m_folder; // in the file system model
    QString m_folderPath;
    std::vector<File> m_files;
    // The indexes kept over a change of the file system model's order:
    // its own with where they were there, the rows added here by their file.
    struct LayoutChange {
        std::vector<std::pair<QModelIndex, QPersistentModelIndex>> listed;
        std::vector<std::pair<QModelIndex, std::string>> own;
    };
    LayoutChange m_layout;
};
