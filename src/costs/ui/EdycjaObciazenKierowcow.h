#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPushButton;
class QToolButton;
class TCostDataSource;
class TOBXML_KierowcyKoszty;
namespace velmo {
class ReportGridView;
}

// "Edycja obciążeń kierowców": the drivers' charges in a grid, edited in place, sent to and taken
// from the server, and imported from a CSV file. The per-diem options open it modally and free it
// when it closes. It works on its own charges table, which TCostDataSource holds and feeds the
// grid from, row i for record i.
class TOEdycjaObciazenKierowcow : public QDialog
{
    Q_OBJECT
public:
    // `folderTabel`: the folder of the tables (empty: the global state's).
    explicit TOEdycjaObciazenKierowcow(QWidget *parent = nullptr,
                                       const QString &folderTabel = QString());
    ~TOEdycjaObciazenKierowcow() override;

    // The driver picker of the navigator's append: the chosen driver's id, 0 or less for none.
    // By default the program's single-record picker filled with the drivers.
    std::function<std::int32_t()> WybierzKierowce;
    // The CSV dialog shown modally over the editor's charges table: true when it ended with OK.
    // By default "Import obciążeń z pliku CSV".
    std::function<bool(TOBXML_KierowcyKoszty &)> ImportujCSV;

    TCostDataSource &Zrodlo() { return *m_zrodlo; }

    // The model rows selected, in the order shown; and a selection made as clicks make it.
    std::vector<int> ZaznaczoneWiersze() const;
    void ZaznaczWiersze(const std::vector<int> &wiersze);

    velmo::ReportGridView *cxGrid = nullptr;
    QToolButton *nbDodaj = nullptr, *nbUsun = nullptr, *nbEdytuj = nullptr, *nbAnuluj = nullptr;
    QPushButton *bEksport = nullptr, *bImportSerwer = nullptr, *bImportCSV = nullptr;
    QPushButton *bOk = nullptr, *bAnuluj = nullptr;

    // The controls' handlers.
    void NavigatorAppendClick();
    void NavigatorDeleteClick();
    void NavigatorEditClick();
    void NavigatorCancelClick();
    void bEksportClick();
    void bImportSerwerClick();
    void bImportCSVClick();
    void bOkClick();
    void bAnulujClick();

private:
    void FormCreate();
    void odswiez();

    QString m_folder;
    std::unique_ptr<TCostDataSource> m_zrodlo;
};
