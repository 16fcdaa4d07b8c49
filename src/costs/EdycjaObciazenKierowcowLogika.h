#pragma once

#include "reporting/output/GridModel.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_KierowcyKoszty.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

// One row of the charges editor: the charge of its record with the driver's names beside it.
struct TCostRecord
{
    std::int32_t XID = 0;
    std::int32_t DriverId = 0;
    QString Name; // first name
    QString Surname;
    QString Topic;
    QString Notes;
    QString Loaner;    // the charging party
    double Amount = 0; // PLN
    std::int32_t Month = 0;
    std::int32_t Year = 0;
    QString Kind; // "lokalny" or "serwerowy"
};

// The twelve month names of the editor's drop-down and of the import's month list, "Styczeń"
// first.
const QStringList &NazwyMiesiecyObciazen();

// The grid source of "Edycja obciążeń kierowców". It owns the editor's own charges table and a
// drivers table of its own (loaded, repaired and completed with the server's card drivers), and
// keeps row i for record i of the charges table through every append, insert and delete. Cells
// and edits go by the column identifiers below; the window's grid shows it through the shared
// grid layer.
class TCostDataSource : public velmo::grid::ReportTableModel
{
    Q_OBJECT
public:
    enum Kolumna {
        kXID = 0,
        kDriverId,
        kSurname,
        kName,
        kAmount,
        kTopic,
        kNotes,
        kLoaner,
        kMonth,
        kYear,
        kType,
    };

    static inline const QString kLokalny = QStringLiteral("lokalny");
    static inline const QString kSerwerowy = QStringLiteral("serwerowy");

    // `folderTabel`: the folder of both tables (empty: the global state's table folder). Both
    // tables are loaded here.
    explicit TCostDataSource(const QString &folderTabel = QString(), QObject *parent = nullptr);
    ~TCostDataSource() override;

    TOBXML_KierowcyKoszty &Tabela() { return *m_koszty; }
    TOBXML_Kierowcy &Kierowcy() { return *m_kierowcy; }
    const std::vector<TCostRecord> &Rows() const { return m_rows; }
    int RecordCount() const { return int(m_rows.size()); }

    // The value of a cell by column identifier (an invalid value outside the rows).
    QVariant GetValue(int row, int columnId) const;
    // An edit of one of the columns 0, 1, 4-9 written into the row (a new driver also takes his
    // names) and the row copied into its record. False, changing nothing, for another column or
    // a value that does not read (an amount with "," or ".", whole numbers otherwise).
    bool SetValue(int row, int columnId, const QVariant &value);

    // A new charge at the end (or at a position): a fresh record under a local id of its own,
    // amount 0, this month and year, no driver; the row beside it. Its position.
    int AppendRecord();
    int InsertRecord(int position);
    // Removes the row and its record. A server row asks first whether to delete it on the server
    // too; a failed server deletion is shown with its status. The table is saved either way.
    void DeleteRecord(int position);

    // The rows made again from the records (the table reloaded first when asked).
    void Fill(bool reload);
    // Sends the records of the given rows that changed here; the rows take the ids their records
    // have now and become "serwerowy" (those the server did not take stay "lokalny"). The
    // export's status.
    int ExportRows(const std::vector<int> &positions);
    // The server's charges taken into the table, then the rows made again. The fetch's status.
    int ImportFromServer();
    bool Save();
    // 1: a record known only here, 2: changed here since its last exchange, 0: in sync.
    int RowState(int position) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant rawValue(int row, int columnId) const override;
    QString displayText(int row, int columnId) const override;
    velmo::grid::RowColours rowColours(int row) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The row of a record as the grid shows it.
    TCostRecord RowOf(const TRekKierowcyKoszty &r) const;

private:
    void namesOf(TCostRecord &row) const;
    void copyToRecord(int position);

    std::unique_ptr<TOBXML_Kierowcy> m_kierowcy;
    std::unique_ptr<TOBXML_KierowcyKoszty> m_koszty;
    std::vector<TCostRecord> m_rows;
};
