#pragma once

#include <QAbstractProxyModel>
#include <QSet>
#include <QString>

#include <vector>

// Grouping of the shared grid layer: the rows of a grid (its sorting proxy, as the view shows
// them) put under group rows by the values of one or more columns, outermost first. A group row
// folds and unfolds its rows; the rows of each group keep the order the proxy gives them. With
// group footers on, each unfolded group ends in a footer row holding the figures of the columns
// that have a group aggregate (ColumnSpec::groupFooter) over the group's rows.
namespace velmo::grid {

enum GroupRole {
    GroupRowRole = Qt::UserRole + 48, // true on the cells of a group row
    GroupLevelRole,                   // 0 for the outermost grouping
    GroupExpandedRole,                // the group row shows its rows
    GroupCountRole,                   // the data rows under a group row (or its footer row)
    GroupFooterRowRole,               // true on the cells of a group's footer row
};

class GroupProxy : public QAbstractProxyModel
{
    Q_OBJECT
public:
    explicit GroupProxy(QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *source) override;
    // The source columns grouped by, outermost first; empty: the rows as the source has them.
    void setGroupColumns(std::vector<int> columns);
    const std::vector<int> &groupColumns() const { return m_columns; }

    // Group footers: off unless asked for. The figures are those of the report model under the
    // proxies (the source itself or the source of its sorting proxy), whose columns they keep.
    void setGroupFootersShown(bool on);
    bool groupFootersShown() const { return m_footers; }

    bool isGroupRow(int row) const;
    bool isGroupFooterRow(int row) const;
    // The figure of a source column in a footer row over its group's rows (the column's group
    // aggregate); an invalid QVariant for any other row or a column without one.
    QVariant groupFooterValue(int row, int column) const;
    // The source rows of the group a group row or a footer row stands for, in the order shown.
    std::vector<int> groupSourceRows(int row) const;
    int groupLevel(int row) const;
    bool isExpanded(int row) const;
    void setExpanded(int row, bool expanded);
    void setAllExpanded(bool expanded);
    // The source row of a data row, -1 for a group row.
    int sourceRowOf(int row) const;
    // The row showing a source row, -1 when its group is folded.
    int rowOfSource(int sourceRow) const;
    // The 1-based place of a data row among all data rows in the grouped order (folded ones
    // counted); 0 for a group row.
    int dataOrdinal(int row) const;
    // "caption: value (rows)" of a group row.
    QString groupText(int row) const;

    QModelIndex index(int row, int column,
                      const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The source's headings, section for section (a group row maps to no source row).
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct Entry
    {
        int sourceRow = -1; // -1: a group row or a footer row
        int level = 0;
        int count = 0;   // group and footer rows: the data rows under the group
        int ordinal = 0; // data rows: 1-based in the grouped order
        int column = -1; // group and footer rows: the source column
        QString path;    // group rows: the values down to this level, the key of its fold state
        QString value;
        bool footer = false; // a group's footer row
        int group = -1;      // footer rows: the entry of their group row
        // footer rows: the figures by source column, worked out when first shown
        mutable std::vector<QVariant> sums;
        mutable bool summed = false;
    };
    static Entry dataEntry(int sourceRow, int level, int ordinal);
    static bool isGroupEntry(const Entry &e) { return e.sourceRow < 0 && !e.footer; }
    void rebuild();
    void buildEntries();
    void buildVisible();
    const Entry *entry(int row) const;
    void sumFooter(const Entry &footer, size_t at) const;
    void footersChanged();

    std::vector<int> m_columns;
    std::vector<Entry> m_all;
    std::vector<int> m_visible;  // indexes into m_all
    std::vector<int> m_ofSource; // source row -> the row showing it, -1 when folded
    QSet<QString> m_folded;
    bool m_footers = false;
};

} // namespace velmo::grid
