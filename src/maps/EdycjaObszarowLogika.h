#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "tables/BXML_Obszary.h"
#include "tables/OtwarteEdytory.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>

#include <functional>
#include <optional>
#include <vector>

class TOEdycjaObszarow;

// One line of the editor's list: what the list shows of an area, kept apart from the table so
// that a name typed in list mode shows before it is stored.
struct TRekWierszObszaru
{
    std::int32_t ID = 0;
    std::int32_t IDSRV = 0;
    QString NZ;
    std::int32_t B1 = 0;
    QString K1, K2, K3;
    std::int32_t IK = -10; // the symbol; the window draws its picture
    std::int32_t L1 = 0;
    TDateTime DW = 0;
};

// The values of the editor's controls, as the window shows them. The window writes what the user
// typed into this record before it calls the logic and shows it again when `PolaZmienione` says so.
struct TPolaEdytoraObszarow
{
    QString Nazwa, Kontakt, Adres, Informacja, Opis;
    QString K1, K2, K3;
    QString MinPobyt = QStringLiteral("0:00"), MaxPobyt = QStringLiteral("0:00");
    TDateTime DataWaznosci = 0; // 0: empty
    bool Strefa = false;        // "Strefa", else "Obszar"
    QString X1, Y1, X2, Y2;     // the corners as texts (8 significant digits)
    // the centre (degrees, 8 significant digits) and the distances from it to the east and west
    // edges and to the north and south edges (whole metres), derived from the corners and back
    QString SrodekX, SrodekY, WielkoscX, WielkoscY;
};

// What the editor last loaded into the controls or stored from them, with the shape lists that
// the shape editing works on.
struct TKopiaRoboczaObszaru
{
    QString NZ, KN, AD, II, OP, K1, K2, K3;
    std::int32_t T1 = 0, T2 = 0;
    TDateTime DW = 0;
    std::int32_t B1 = 0;
    std::int32_t IK = -10;
    std::int32_t KL = 0;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    std::vector<velmo::MicroPoint> WW;
    std::vector<Robocze::FiveTextRecord> WA;
};

// The logic of the window "Obszary": the list of the editor's areas, the selected area and the
// rules by which edits reach the table, adding, deleting, the search and the country areas. The
// window holds the controls and calls these operations; tests drive them directly. Questions go
// through the user-interface service, the name prompt through `ZapytajNazwe`.
class TEdycjaObszarowLogika : public QObject
{
    Q_OBJECT
public:
    enum Strona { StronaLista = 0, StronaUstawienia = 1, StronaInformacje = 2 };
    enum Kolumna { KolIkona = 0, KolNazwa, KolK1, KolK2, KolK3, KolRodzaj, LiczbaKolumn };
    static constexpr int kOkresSzukaniaMs = 500;
    static constexpr int kOdliczanieSzukania = 3;
    static constexpr int kZwlokaSprawdzeniaMs = 500;
    static constexpr int kDlugoscNazwy = 40;

    explicit TEdycjaObszarowLogika(TOEdycjaObszarow &model, QObject *parent = nullptr);
    ~TEdycjaObszarowLogika() override;

    TOEdycjaObszarow &Model() { return m_model; }

    // The window's hooks.
    std::function<std::optional<QString>(const QString &podpis, int maxDlugosc)> ZapytajNazwe;
    std::function<void()> PolaZmienione;    // show `Pola` again
    std::function<void()> WierszeZmienione; // rows, their number or the selection changed
    std::function<void(int strona)> PokazStrone;
    std::function<void()> ZamknijOkno; // closes without applying (after "Usuń wszystkie obszary")

    TPolaEdytoraObszarow Pola;
    TKopiaRoboczaObszaru Robocza;
    bool ZmianaKoloru = false, ZmianaSymbolu = false, ZmianaProstokata = false,
         ZmianaWierzcholkow = false, ZmianaAdresow = false;

    // the showing and the closing
    void Pokaz();
    // "Zamknij" applies and reloads the shared table when the table changed; the close box
    // (zPrzycisku false) does neither.
    void Zamknij(bool zPrzycisku);
    bool Pokazany() const { return m_znacznik.has_value(); }

    // the list
    const std::vector<TRekWierszObszaru> &Wiersze() const { return m_wiersze; }
    int LiczbaWierszySiatki() const { return std::max<int>(int(m_wiersze.size()), 1); }
    const TRekWierszObszaru *Wiersz(int nr) const; // nr from 1; nullptr for the empty row
    int WybranyWiersz() const { return m_wybrany; }
    int KolumnaSortowania() const { return m_kolumnaSortowania; }
    void ZbudujWiersze();
    void SortujWiersze();
    // A press on a header cell: another column becomes the sort column.
    void KliknietoNaglowek(int kolumna);
    // The list's cells: texts of row 0 (headings) and of the data rows, and their colours.
    QString TekstKomorki(int kolumna, int wiersz) const;
    velmo::TColor TloWiersza(int wiersz) const;
    velmo::TColor KolorTekstuWiersza(int wiersz) const;
    static velmo::TColor KolorStanu(std::int32_t l1);

    // the selection and the applying rules
    void WybierzWiersz(int nr); // selects the row, then the row selection
    void ZaznaczenieWiersza();  // the row selection (EkranClick)
    void ZmianaStrony(int strona);
    int AktywnaStrona() const { return m_strona; }
    // The page shown when the window opens (nothing is loaded: the showing does it).
    void UstawAktywnaStrone(int strona) { m_strona = strona; }
    std::int32_t BiezacyId() const { return m_biezacyId; }
    bool TrybListy() const { return m_trybListy; }
    bool TabelaZmieniona() const { return m_tabelaZmieniona; }
    void WczytajBiezacy();
    bool CzyZmieniony();
    void ZapiszBiezacy();
    void Zastosuj();
    // The up/down control released at a position (-1 next row, +1 previous row).
    void GoraDol(int pozycja);
    // Leaving a stay edit: its text normalised to hh:mm ("  :  " when unreadable).
    static QString NormalizujPobyt(const QString &tekst);
    void OpuszczonoPobyt(bool maksymalny);

    // the location on the "Ustawienia" page
    enum TrybLokalizacji { LokProstokat = 0, LokWielokat, LokAdresy };
    enum PoleLokalizacji { PoleSrodekX = 0, PoleSrodekY, PoleWielkoscX, PoleWielkoscY };
    void SrodekZProstokata();
    void ProstokatZeSrodka();
    // Leaving one of the four edits: its text normalised, the corners derived again, and the
    // rectangle changed when a corner moved at the fourth decimal place.
    void OpuszczonoPoleLokalizacji(int pole);
    static bool CzyProstokatZmieniony(const std::array<double, 4> &stare,
                                      const std::array<double, 4> &nowe);
    int TrybLokalizacji() const;
    // The drawing window's results: a rectangle by two corners (latitude, longitude), stored
    // symmetric around its centre with whole-metre sizes, or a closed polygon replacing it.
    void PrzyjmijProstokat(double szer1, double dlug1, double szer2, double dlug2);
    void PrzyjmijWielokat(const std::vector<velmo::MicroPoint> &wierzcholki);

    // "Przydziel innym ten sam symbol" (symbol) and "Przypisz innym" (colour): the working symbol
    // or colour given to the areas chosen in the area picker (multiple choice, both kinds, every
    // area), stored at once; the table is saved whether the picker was accepted or not.
    // `WybierzObszary` shows the picker and returns whether it was accepted.
    std::function<bool(std::vector<std::int32_t> &wybrane)> WybierzObszary;
    void PrzydzielInnym(bool symbol);
    // "Zmień symbol": a picked symbol number (0 or more) becomes the working symbol, which the
    // selected area's row shows at once; false, nothing changed, without a selected area or a pick.
    bool ZmienSymbol(int numer);
    // The colour dialog's choice becomes the working colour.
    void ZmienKolor(velmo::TColor kolor);

    // the commands
    void Dodaj();
    void Usun();
    void UsunWszystkie();
    void DodajPanstwaEuropy();
    void PobierzZSerwera(); // "Pobierz obszary z serwera"
    // "Eksportuj obszary na serwer": the edits applied, the synchronisation window over the
    // editor's table, then the program-wide table and the list read again.
    std::function<void(TOBXML_Obszary &tabela)> PokazSynchronizacje;
    void EksportujNaSerwer();

    // the search
    void ZmianaTekstuSzukania(const QString &tekst);
    void TykSzukania();
    bool SzukajWLiscie(bool doPrzodu);
    int OdliczanieSzukania() const { return m_odliczanie; }
    QTimer &TimerSzukania() { return m_timerSzukania; }
    QTimer &TimerSprawdzenia() { return m_timerSprawdzenia; }

    // the category lists
    QStringList ListaK1, ListaK2, ListaK3;
    bool K3Stala = false;    // the third category is the fixed list of the login
    int WersjaKategorii = 0; // counts the changes of the three lists
    static void WypelnijKategorie(QStringList &lista, const std::vector<QString> &teksty);
    void WypelnijKategorie();

    struct TPanstwo
    {
        const char *nazwa;
        const char *kraj;
    };
    static const std::vector<TPanstwo> &PanstwaEuropy();

private:
    void zapewnijKategorie(QStringList &lista, const QString &tekst);
    void wierszZPol(TRekWierszObszaru &w) const;
    void wierszZRekordu(TRekWierszObszaru &w, const TRekObszary &r) const;
    int numerWiersza(std::int32_t id) const; // from 1; 0 when not listed
    bool zapiszTabele();
    void pokazStrone(int strona);
    void polaZmienione();
    void wierszeZmienione();
    bool DodajObszarPanstwa(const QString &nazwa, const QString &kraj);

    TOEdycjaObszarow &m_model;
    std::vector<TRekWierszObszaru> m_wiersze;
    int m_kolumnaSortowania = 0;
    int m_wybrany = 1; // the grid's selected row, from 1
    std::int32_t m_biezacyId = -1;
    int m_wierszBiezacego = 0;
    bool m_trybListy = true;
    bool m_tabelaZmieniona = false;
    bool m_wZaznaczeniu = false;
    int m_strona = StronaLista;
    QString m_tekstSzukania;
    int m_pozycjaSzukania = 0;
    int m_odliczanie = 0;
    QTimer m_timerSzukania;
    QTimer m_timerSprawdzenia;
    std::optional<velmo::ZnacznikOtwartegoEdytora> m_znacznik;
};
