#pragma once

#include "tables/OtwarteEdytory.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimeEdit;
class TEdycjaKierowcowLogika;
class TOBXML_Kierowcy;
class TKierowcyModelEkranu;
struct TPolaKierowcy;
struct TRekKierowcy;

// "Kierowcy": the drivers of the fleet in a grid coloured by synchronisation state, the current
// driver's fields beside it, and the commands that keep the editor's own drivers table in step
// with the server. Created for one modal showing and freed after it; while shown the drivers
// editor's flag keeps the background import away from the drivers.
class TOEdycjaKierowcow : public QDialog
{
    Q_OBJECT
public:
    // `folderTabel`: the folder of the drivers table (empty: the global state's).
    explicit TOEdycjaKierowcow(QWidget *parent = nullptr, const QString &folderTabel = QString());
    ~TOEdycjaKierowcow() override;

    TEdycjaKierowcowLogika &Logika() { return *m_logika; }
    TRekKierowcy *Biezacy() const { return m_biezacy; }

    // The dialogs the commands open, replaceable in tests. "Wprowadź kierowcę": the identifier
    // text after "OK", nothing on cancel.
    std::function<std::optional<QString>()> WprowadzKierowce;
    // "Konwersja nazw kierowców" over the editor's table: true when the conversion ran.
    std::function<bool(TOBXML_Kierowcy &)> KonwersjaNazw;
    // The single-driver picker: the chosen identifier, below 1 for none.
    std::function<std::int32_t()> WybierzKierowce;
    // The CSV file to read, empty when cancelled.
    std::function<QString()> WybierzPlikCSV;
    // A plain text window ("Podsumowanie", "Lista pojazdów").
    std::function<void(const QString &caption, const QStringList &lines)> PokazTekst;
    // The card reader dialog: the identifier read, 0 for none; without one "Wczytaj kartę z
    // czytnika USB" is disabled.
    std::function<std::uint16_t()> CzytajKarte;
    // "Opcje eksportu danych na serwer".
    std::function<void()> OpcjeEksportu;

    QTableView *Ekran = nullptr;
    QLineEdit *eID = nullptr, *eNazwa = nullptr, *eNazwisko = nullptr, *eNrTel = nullptr;
    QLineEdit *eOP[5] = {};
    QComboBox *cbTypID = nullptr, *cbTypKierowcy = nullptr;
    QDateEdit *AktOD = nullptr, *AktDo = nullptr;
    QTimeEdit *AktOdT = nullptr, *AktDoT = nullptr;
    QLineEdit *eKoszty[3] = {};
    QLabel *lStanSynchro = nullptr;
    QCheckBox *cbUsunNieobecne = nullptr;
    QPushButton *bDodaj = nullptr, *bUsun = nullptr, *bZastosuj = nullptr, *bZamknij = nullptr;
    QPushButton *bEksport = nullptr, *bImport = nullptr, *bOpcje = nullptr, *bKonwersja = nullptr;
    QPushButton *bCSV = nullptr, *bLogin = nullptr, *bCzytnik = nullptr, *bListaPojazdow = nullptr;
    QPushButton *bPrzypisz = nullptr;

    // A click on a grid row (0 the first driver), as the grid's own clicks do it.
    void EkranClick(int row);
    // Double-click on a header cell: its column becomes the sort column.
    void EkranHeaderDblClick(int column);
    // Showing the current row: the fields committed into the current record (unless `zatwierdz`
    // is false), the grid row's record made current, the fields filled from it.
    void PokazBiezacyWiersz(bool zatwierdz = true);

    void bDodajClick();
    void bUsunClick();
    void bZastosujClick();
    void bEksportClick();
    void bImportClick();
    void bKonwersjaClick();
    void bCSVClick();
    void bLoginClick();
    void bCzytnikClick();
    void bListaPojazdowClick();
    void bPrzypiszClick();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void FormCreate();
    void ustawWiersze(const TRekKierowcy *biezacy);
    void wypelnijPola(const TRekKierowcy *r);
    TPolaKierowcy czytajPola() const;
    void odswiez();
    void zmianaPola();

    QString m_folder;
    std::unique_ptr<TEdycjaKierowcowLogika> m_logika;
    std::unique_ptr<TKierowcyModelEkranu> m_model;
    std::optional<velmo::ZnacznikOtwartegoEdytora> m_znacznik;
    TRekKierowcy *m_biezacy = nullptr;
    bool m_wypelnianie = false;
    bool m_ustawianie = false;
};

// The command "Edycja.Kierowcy" opens the window through this factory.
void registerDriversEditorWindow();
