#pragma once

#include "agriculture/Qarn_RolnEdycjaObszarowLogika.h"
#include "agriculture/ui/FunkcjeOkien.h"
#include "tables/BXML_Obszary.h"

#include <QByteArray>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class TOEdObs_ListaAdr;
class TOQarn_DefinicjaObszaruVuzIvivor;
class TOQarn_ObszarySynchronizacja;
class TWprowadzDate;

// "Rolnictwo - edycja obszarów": the fields of the program's area table with their categories,
// details, outline and cut-outs, added, renamed, deleted, drawn on the map (the drawing window),
// imported from the server and exported or deleted there (the synchronisation window). Made once
// through the command window factory and kept for the program's life.
class TOQarn_RolnEdycjaObszarow : public QWidget
{
    Q_OBJECT
public:
    explicit TOQarn_RolnEdycjaObszarow(QWidget *parent = nullptr);
    ~TOQarn_RolnEdycjaObszarow() override;

    std::unique_ptr<TOBXML_Obszary> Tabela;
    TRekListaPol Lista;
    int Zoom = 15;
    std::int32_t BiezaceId = -1;

    // The working copy of the shown field and its change marks.
    TRekObszary Dane;
    Qarn_RolnEdycjaObszarow::TObrysPola Obrys;
    bool ZmIkona = false, ZmKolor = false, ZmAdresy = false;

    QTableWidget *tvObszary = nullptr;
    QLineEdit *ebObszarEdit = nullptr, *edbKontakt = nullptr, *edbAdres = nullptr, *edbInformacja = nullptr,
              *teT1 = nullptr, *teT2 = nullptr, *teArea_ha = nullptr, *teArea_m2 = nullptr, *teSumArea_ha = nullptr,
              *teSumArea_m2 = nullptr, *teSzer = nullptr, *teDlug = nullptr;
    QComboBox *cbKat1 = nullptr, *cbKat2 = nullptr, *cbKat3 = nullptr;
    QPlainTextEdit *mOpis = nullptr;
    QRadioButton *rbObszar = nullptr, *rbStrefa = nullptr;
    QLabel *ImKolor = nullptr;
    QPushButton *btnDodaj = nullptr, *btnUsun = nullptr, *btnPokazMape = nullptr, *btnImport = nullptr,
                *btnEksport = nullptr, *btnUsunWszystkie = nullptr, *btnZmienKolor = nullptr, *btnZamknij = nullptr;
    QLabel *ImSymbol = nullptr;
    QPushButton *btnZmienIkone = nullptr, *btnIkonaPrzypiszInnym = nullptr,
                *btnKolorPrzypiszInnym = nullptr, *btn_Lokalizacja = nullptr;
    QCheckBox *cbUstalAdresy = nullptr;
    TWprowadzDate *eDo = nullptr;
    // The popup of a right click on a row ("Zmień nazwę").
    QMenu *PopupObszary = nullptr;
    QAction *dxObszZmienNazwe = nullptr;
    // The filter row above the list: one box for the name and each category column (1..4).
    QWidget *FiltrWiersz = nullptr;
    std::vector<QLineEdit *> Filtry;
    // The spin button beside the list (0 to rows minus 1): value v focuses the row at position
    // rows minus 1 minus v.
    QSpinBox *seWiersz = nullptr;

    // The hooks tests and the start-up replace: the text prompt, the import's download (the
    // transfer window in area mode; nothing when cancelled or failed), the server deletion of one
    // area, the drawing window's modal run and the synchronisation window's.
    static std::function<std::optional<QString>(QWidget *, const QString &)> Zapytaj;
    static std::function<std::optional<QList<QByteArray>>()> PobierzObszary;
    static std::function<int(std::int32_t idSerwera)> UsunZSerwera;
    static std::function<void(TOQarn_DefinicjaObszaruVuzIvivor &)> PokazRysunek;
    static std::function<void(TOQarn_ObszarySynchronizacja &)> PokazSynchronizacje;
    // The icon picker over the area icons (the picked number, -1 for none), the area picker in
    // mode 'W' with both kinds (the chosen ids; false when not confirmed) and the address list
    // dialog's modal run.
    static std::function<int(QWidget *)> WybierzIkone;
    static std::function<bool(std::vector<std::int32_t> &wybrane)> WybierzObszary;
    static std::function<void(TOEdObs_ListaAdr &)> PokazListeAdresow;
    static QString FolderLogu();

    void PelnePrzeladowanie();
    void PokazPole();
    bool CzyZmieniony();
    void ZapiszPole();
    void ZapiszJesliZmieniony();
    bool Dodaj();
    bool Usun();
    bool UsunWszystkie();
    bool Importuj();
    void Eksportuj();
    void RysujNaMapie();
    void ZmienKolor(std::int32_t kl);
    bool ZmienNazwe();              // "Zmień nazwę"
    bool ZmienIkone();              // "Zmień ikonę"
    bool PrzypiszInnym(bool ikona); // "Przypisz innym" of the icon or of the colour
    void UstalAdresy();             // "Ustal adresy należące do obszaru"
    void Filtruj();                 // the filter row's texts applied to the rows
    void OdswiezWyglad();           // the header font and cell alignment of the program options

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wiersze();
    void wiersz(int w, const TRekObszary &r);
    void suma();
    void powierzchnia();
    void kategorie();
    TRekObszary *rekord() const;
    void pokazKolor();
    void pokazIkone();
    void ulozFiltry();
    void przeladujWspolna();
    void wlaczAdresy();
    void wyrownajKomorki();

    Qarn_Funkcje::TPolozenieOkna m_polozenie;
    int m_wierszPodMysza = -1;
};

// The window's factory under its class name, for the hidden command "Edycja.RolnictwoObszary".
void registerRolnEdycjaObszarow();
