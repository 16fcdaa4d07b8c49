#pragma once

#include "core/DateTime.h"
#include "reporting/output/KomorkaDruku.h"
#include "tables/BXML_FakturyTank.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

// What the entry dialog "Dodaj tankowanie" holds: the chosen vehicle and the typed texts, as the
// window reads them into an invoice and writes an invoice back into them.
struct TDaneTankowania
{
    std::int32_t IdPojazdu = 0;
    std::int32_t SN = 0;
    QString NazwaPojazdu;
    TDateTime Data = -1; // the date at midnight, -1 when not set
    TDateTime Czas = -1; // hours and minutes only, -1 when blank
    QString Litry, Przebieg, Miejsce, Info, Koszt;
    QString Waluta = QStringLiteral("PLN");
    QString Paliwo = QStringLiteral("ON");
    bool DoPelna = false, OdZera = false;
    // The fuel counter and the computed level of an edited invoice ("litres.tenth"): they go
    // through the dialog unchanged, and a new invoice has none (0).
    QString Licznik, Poziom;

    // 1 "Tankowanie do pełna", else 2 "Tankowanie od zera", else 0.
    int RodzajTankowania() const { return DoPelna ? 1 : (OdZera ? 2 : 0); }
    // The refuelling's moment: the date, plus the time when it is above 0 (00:00 is no time).
    TDateTime Moment() const { return Data + (Czas > 0 ? Czas : 0); }
};

// Which of the dialog's required fields failed "OK": the captions that turn red.
struct TBledyTankowania
{
    bool Pojazd = false, Data = false, Litry = false;
    bool Jakikolwiek() const { return Pojazd || Data || Litry; }
};

// "Faktury tankowań" apart from its widgets: its own invoice table, the shown list (filtered by
// vehicle and dates, in name and time order), the marks keyed on running numbers, the grid's
// cells, adding and editing from the entry dialog's data, deleting, the server exchange in
// batches, the per-invoice synchronisation and the CSV file. Messages and questions go through
// the user-interface service; the vehicle names and the fuel estimate through replaceable calls.
class TFakturyTankowanLogika
{
public:
    enum Kolumna {
        kPojazd = 0,
        kData,
        kLitry,
        kPal,
        kKoszt,
        kWal,
        kPelny,
        kPrzebieg,
        kMiejsce,
        kInformacja,
        kLiczbaKolumn
    };
    static constexpr int kPaczka = 50;
    static constexpr int kTP1Dystrybutora = 15;
    static constexpr int kProcentZaznaczenia = 70;
    // The server pull takes at most this many days; a longer range falls back to three months.
    static constexpr double kNajdluzszyZakres = 120;

    // `folderTabel`: the folder of the invoice table (empty: the program's).
    explicit TFakturyTankowanLogika(const QString &folderTabel = QString());
    ~TFakturyTankowanLogika();

    TOBXML_FakTank &Tabela() { return *m_tabela; }
    const std::vector<TRekBXML_FakTank *> &Lista() const { return m_lista; }

    // --- what the start-up's objects answer by default; tests replace them ---------------------
    std::function<QString(std::int32_t sn)> NazwaPojazduZSN; // OCacheDanychB
    std::function<std::int32_t(std::int32_t sn)> IdPojazduZSN;
    std::function<std::int32_t(std::int32_t id)> PojazdTP1;
    // Forgets the vehicle's live fuel estimate (OLPal_StanPal->ZerujPojazd).
    std::function<void(std::int32_t sn)> ZerujPaliwo;
    std::function<TDateTime()> Teraz;

    // --- the filter, as the window's controls hold it ------------------------------------------
    QString FiltrPojazdu;
    TDateTime Od = 0, Do = 0; // the date controls' dates, 0 or less when not set

    // Loads the table from its file (the window's showing).
    bool Wczytaj();
    // The names of the vehicles of the invoices, each once, sorted ignoring case.
    QStringList NazwyPojazdow() const;
    // The SN of the first invoice in table order whose vehicle name equals the filter text
    // ignoring case; 0 when the text is empty or matches none.
    std::int32_t WybranyPojazd() const;
    // Rebuilds the shown list from the filter (the marks emptied) and sorts it.
    void Filtruj();
    void SortujListe();
    // The grid's rows: the title row and one per shown invoice, at least 2.
    int LiczbaWierszySiatki() const;
    // The invoice of a grid data row (0 for the first), nullptr outside the list.
    TRekBXML_FakTank *Faktura(int wiersz) const;

    // --- marks ----------------------------------------------------------------------------------
    void UstawZaznaczenie(int nrBiezacy, bool zaznaczony);
    bool CzyZaznaczony(int nrBiezacy) const;
    void PrzelaczZaznaczenie(int wiersz); // a grid data row
    void ZaznaczWszystko(bool zaznaczony);
    std::vector<TRekBXML_FakTank *> Zaznaczone() const; // in display order
    // Marking by dragging: the press on a data row (-1 elsewhere), the pointer's moves with the
    // row under it, the release. Each entry into a row toggles it; the pressed row only after two
    // moves inside it, so that a plain click toggles nothing. True when a mark changed.
    void NacisniecieMyszy(int wiersz);
    bool RuchMyszy(int wiersz);
    void ZwolnienieMyszy();

    // --- the grid -------------------------------------------------------------------------------
    // Row 0 the titles, rows 1.. the shown invoices; the colour of a row tells its state.
    void Komorka(int kolumna, int wiersz, TKomorkaDruku &k) const;
    QString TekstKomorki(const TRekBXML_FakTank &r, int kolumna) const;
    static QStringList Tytuly();
    static velmo::TColor KolorWiersza(const TRekBXML_FakTank &r, bool zaznaczony);

    // --- the entry dialog -----------------------------------------------------------------------
    static std::int64_t KosztWGroszach(const QString &tekst);
    static QString TekstKosztu(std::int64_t grosze); // 1250 -> "12.50"
    static QString TekstLitrow(double litry);        // the shortest decimal text
    static TBledyTankowania SprawdzDane(const TDaneTankowania &d);
    TDaneTankowania DaneFaktury(const TRekBXML_FakTank &r) const;

    // "Dodaj" confirmed: the invoice stored unless its key is taken (then the message and
    // nothing added). Either way the vehicle's estimate is forgotten, the vehicle remembered and
    // the list rebuilt. True when added.
    bool DodajFakture(const TDaneTankowania &d);
    std::int32_t ZapamietanyPojazd = -1; // the id of the last vehicle added, -1 before the first

    static bool CzyZmieniono(const TRekBXML_FakTank &r, const TDaneTankowania &d);
    static void ZapiszZmiany(TRekBXML_FakTank &r, const TDaneTankowania &d);
    enum class TWynikEdycji { BezZmian, Zapisano, KluczZajety };
    // An edit confirmed: written only when something differs, refused when the rebuilt key
    // belongs to another invoice.
    TWynikEdycji EdytujFakture(TRekBXML_FakTank &r, const TDaneTankowania &d);

    // --- deleting and the server ----------------------------------------------------------------
    void UsunFakture(int wiersz);
    void UsunZaznaczone();
    void EksportujZaznaczone();
    // The pull of the server's changes for the period of the date controls, which it may change
    // (then the window shows the new dates). True when the table changed hands (status 200).
    bool ImportujZSerwera();
    // The first popup entry's caption for an invoice, and its click.
    static QString TekstStanu(const TRekBXML_FakTank &r);
    void SynchronizujFakture(int wiersz, const QString &podpis);

    // --- the CSV file and the import ------------------------------------------------------------
    // The shown invoices as the CSV lines (titles first), and written to the file.
    QStringList LinieCSV() const;
    bool ZapiszCSV(const QString &plik);
    // What the table holds per vehicle, to tell after an import or a pull which vehicles'
    // invoices changed.
    using TStanFaktur = std::set<std::pair<std::int32_t, QString>>;
    TStanFaktur StanFaktur() const;
    std::set<std::int32_t> ZmienionePojazdy(const TStanFaktur &przed) const;
    // After the CSV dialog added invoices: the table saved, the list rebuilt and the estimate of
    // each vehicle whose invoices changed forgotten.
    void PoImporcieCSV(const TStanFaktur &przed);

private:
    bool zapisz();
    void zerujPojazdy(const std::set<std::int32_t> &sn);
    void usunZTabeli(const std::vector<TRekBXML_FakTank *> &faktury);
    QString nazwa(std::int32_t sn) const;
    bool kluczInnejFaktury(const QString &klucz, const TRekBXML_FakTank *pomin) const;

    std::unique_ptr<TOBXML_FakTank> m_tabela;
    std::vector<TRekBXML_FakTank *> m_lista;
    std::unordered_set<int> m_zaznaczone; // running numbers

    bool m_mysz = false;
    int m_wierszNacisniecia = -1, m_ostatniWiersz = -1, m_ruchyWNacisnietym = 0;
    bool m_nacisnietyPrzelaczony = false;
};
