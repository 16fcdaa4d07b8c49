#pragma once

#include "fleet/AppMobilListaLogika.h"

#include <QDialog>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
namespace velmo {
class ReportGridView;
namespace grid {
template<class Row>
class RowTableModel;
}
} // namespace velmo

// "Mobile - Lista aktywności": the two lists of the drivers' mobile application, activities on
// the page "Aktywności" and actions on the page "Działania", edited and exchanged with the
// server, and the hidden test page "Dane z serwera" (Ctrl+Shift with keypad 4) listing what the
// application reported. Made at each opening by the commands "Mobile - Lista aktywności " and
// "Handlowcy - lista aktywności", shown modally and freed. Every change is saved at once; what
// it reads, writes and sends is TAppMobilListaLogika's.
class TOQarn_AppMobil_ListaAktywnosci : public QDialog
{
    Q_OBJECT
public:
    using TStrona = TAppMobilListaLogika::TStrona;

    // `folderTabel`: the tables' folder (empty: the global state's).
    explicit TOQarn_AppMobil_ListaAktywnosci(QWidget *parent = nullptr,
                                             const QString &folderTabel = QString());
    ~TOQarn_AppMobil_ListaAktywnosci() override;

    TAppMobilListaLogika &Logika() { return *m_logika; }
    const QString &FolderCfg() const { return m_folderCfg; }

    // The name prompt of "Dodaj" (caption given; nullopt when cancelled): the shared text prompt
    // by default.
    std::function<std::optional<QString>(const QString &caption)> ZapytajONazwe;

    // --- the handlers, as the controls call them ---
    void btn_DodajClick(TStrona s);
    void btn_UsunClick(TStrona s);
    void btn_EksportujClick(TStrona s);
    void btn_ImportujClick(TStrona s);
    void bbtn_UsunNieistniejaceClick();
    void btn_ZastosujClick();
    void btn_OKClick();
    void btnAnulujClick();
    void Button1Click(); // "pobierz"
    void bbtn_ZaznaczWszystkoClick();
    void bbtn_OdznaczWszystkoClick();
    void bbtn_CzyscFiltryClick();

    // The active list page (the test page counts as none: the activities').
    TStrona AktywnaStrona() const;
    // The name in a view row of a page (empty when none), and the selection as a click and
    // Ctrl+clicks make it (the first row becomes current).
    QString NazwaWWierszu(TStrona s, int wiersz) const;
    int LiczbaWierszy(TStrona s) const;
    void ZaznaczWiersze(TStrona s, const std::vector<int> &wiersze);
    int LiczbaOdswiezenWygladu() const { return m_odswiezeniaWygladu; }
    bool Zadokowane() const { return m_zadokowane; }
    // The caption double click: docks under the main window, the next one puts it back.
    void PrzelaczDokowanie();

    QTabWidget *Zakladki = nullptr;
    velmo::ReportGridView *tv[2] = {nullptr, nullptr}; // tvAktywnosci, tvDzialania
    QLineEdit *et[2] = {nullptr, nullptr};             // etAktywnosc, etDzialania
    QPushButton *btn_Zastosuj[2] = {nullptr, nullptr};
    QPushButton *btn_Dodaj[2] = {nullptr, nullptr};
    QPushButton *btn_Usun[2] = {nullptr, nullptr};
    QPushButton *btn_Eksportuj[2] = {nullptr, nullptr};
    QToolButton *btn_Importuj[2] = {nullptr, nullptr};
    QPushButton *btn_OK = nullptr, *btnAnuluj = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr;
    QWidget *StronaTestowa = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    struct TBiezacy
    {
        bool jest = false;
        QString nazwa;     // the name as shown when it was selected
        int pozycja = -1;  // the model row
        std::int32_t xid = 0;
    };

    void utworzStrone(TStrona s, QWidget *strona);
    void FormShow();
    void OdswiezWyglad();
    void odswiezListe(TStrona s);   // the model refilled from the logic's list
    void pokazPierwszy(TStrona s);  // the first row focused and selected, or the box cleared
    void zaznaczXID(TStrona s, std::int32_t xid);
    void OdswiezEdycje(TStrona s);
    void PokazZaznaczona(TStrona s);
    bool zastosujZmiane(TStrona s); // CzyZmienionaNazwa + ZapiszNazwe
    int liczbaZaznaczonych(TStrona s) const;
    std::vector<int> zaznaczoneWiersze(TStrona s) const; // model rows, in view order
    void zZablokowanym(const std::function<void()> &praca, bool wylacz = true);

    std::unique_ptr<TAppMobilListaLogika> m_logika;
    velmo::grid::RowTableModel<TAppMobilListaLogika::TWpis> *m_model[2] = {nullptr, nullptr};
    TBiezacy m_biezacy[2];
    std::vector<TRekAtywnSerw> m_aktywnosciSerwera;
    QString m_folderCfg;
    bool m_zajety = false;     // the edit box is being refilled: grid events are ignored
    bool m_wypelnianie = false; // the box is filled by the program
    bool m_wymiana = false;    // an exchange with the server runs
    bool m_zadokowane = false;
    QRect m_przedDokowaniem;
    int m_wierszPodMysza[2] = {-1, -1};
    int m_odswiezeniaWygladu = 0;
};

// The factory of both commands' class "TOQarn_AppMobil_ListaAktywnosci".
void registerAppMobilListaAktywnosciWindow();
