#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "tables/BXML_KalendTras.h"
#include "tables/BXML_PlanyTras.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

// One plan slot of a calendar day.
struct TPlanDniaKal
{
    std::int32_t IdPlanu = 0; // the plan's XID, 0 none
    QString NazwaPlanu;       // 40
    velmo::TColor KolorNapisu = 0;
    velmo::TColor KolorTla = velmo::kolorRGB(255, 255, 255);
    QString KodStanu; // the day's synchronisation state code
    velmo::TColor KolorStanu = 0;
};

// One day cell of the calendar (also the carry-over records of the days before the month).
struct TTydzienKal
{
    std::int32_t Miesiac = -1; // -1: outside the shown month
    std::int32_t Dzien = -1;
    std::array<TPlanDniaKal, 4> Plany; // only slot 1 (index 0) is assigned here
    std::int32_t ZasiegMinut = 0;      // the plan's extent from this day's midnight
    bool Zmieniony = false;
};

struct TSchowekKal
{
    bool Zaznaczony = false; // marked in the current week row
    bool JestKopia = false;
    TTydzienKal Kopia;
};

// The logic of "Kalendarz planów tras": one vehicle's month of route plan assignments laid out in
// six week rows (Monday..Sunday), the carry-over of the ten days before the month, coverage by
// plans running over from earlier days, marks, the week clipboard, saving to the calendar table
// (server entries of changed days deleted first), plan copies, export and import. The window
// draws what `OpisKomorki` says and hands its dialogs in through the hooks.
class TPlanyTras_KalendarzLogika
{
public:
    static constexpr int kTygodnie = 6, kDniTygodnia = 7, kDniWstecz = 10;
    static constexpr int kNazwa = 40;
    static constexpr velmo::TColor kTloDniaKolumny = velmo::kolorRGB(217, 217, 235);
    static constexpr velmo::TColor kTloPozaMiesiacem = velmo::kolorRGB(240, 240, 240);
    static constexpr velmo::TColor kBialy = velmo::kolorRGB(255, 255, 255);
    static inline const QString kBrakPlanu = QStringLiteral("??? Brak planu - zaimportuj");
    static inline const QString kBladZapisu
            = QStringLiteral("Nie można zapisać danych - problem z komunikacją z serwerem");
    static inline const QString kPytanieKopii = QStringLiteral(
            "Plan jest wykorzystywany w innych miejscach.\rW celu dalszej edycji zostanie "
            "utworzona indywidualna kopia tego planu dla tego dnia.\rCzy chcesz kontynuować?");

    enum class TrybEdytora {
        NowyPlan,     // the editor's new plan; shown only when one was made
        PierwszyPlan, // the first plan, always shown
        Podglad,      // the given plan, read-only
        Edycja,       // the given plan
    };

    struct THaki
    {
        // the pick-one list over the lines: the chosen line, -1 when nothing was chosen
        std::function<int(const QStringList &lines)> wybierzZListy;
        // the plan editor created, prepared for the mode (and the plan), shown modally, freed
        std::function<void(TrybEdytora tryb, std::int32_t idPlanu)> edytor;
        // the current moment (the clock by default)
        std::function<TDateTime()> teraz;
    };

    // `folder`: the table folder (the global state's by default).
    explicit TPlanyTras_KalendarzLogika(const QString &folder = QString(), THaki haki = {});

    THaki Haki;
    TOBXML_KalendTras Kalendarz;
    TOBXML_PlanyTras Plany;

    std::array<std::array<TTydzienKal, kDniTygodnia>, kTygodnie> Tygodnie;
    std::array<TTydzienKal, kDniWstecz + 1> DniPoprzedniegoMiesiaca;
    std::array<TSchowekKal, kDniTygodnia> Schowek;
    int Miesiac = 1, Rok = 2000;
    int DzienTygodniaPierwszego = 1, TydzienPierwszego = 1;
    int WybranyTydzien = 1, WybranyDzien = -1;
    std::int32_t IdPojazdu = 0, SNPojazdu = 0;
    QString NazwaPojazdu;
    // "Ilość miesięcy:" and "Wymuś synchronizację wszystkich"
    QString IloscMiesiecy = QStringLiteral("3");
    bool SynchroWszystkich = false;

    // Day key -10..31 to its record; nullptr for a key outside that range or a day the month has
    // not.
    TTydzienKal *Dzien(int klucz);
    const TTydzienKal *Dzien(int klucz) const;
    TTydzienKal *Komorka(int tydzien, int dzien); // 1-based; nullptr outside the grid
    const TTydzienKal *Komorka(int tydzien, int dzien) const;
    bool BiezacaKomorkaPoprawna() const;
    TTydzienKal *BiezacaKomorka();
    TDateTime Teraz() const;

    // FormShow: the current month laid out, no vehicle.
    void Pokaz();
    void UstawMiesiac(int rok, int miesiac);
    void UlozMiesiac();
    void WczytajMiesiac();
    void UzupelnijNazwyPlanow();
    void PrzeliczZasiegi();
    void PrzeliczZasieg(std::int32_t idPlanu);
    std::int32_t ZasiegPlanu(const TRekBXML_PlanTras &plan) const;
    // The month laid out and loaded (the window repaints after it).
    void OdswiezMiesiac();

    struct TPokrycie
    {
        bool pokryty = false;
        bool calkowicie = false;
        std::int32_t reszta = 0;
        int kluczPokrywajacy = 0;
    };
    // Coverage of the shown month's day by the nearest earlier planned day.
    TPokrycie PokrycieDnia(int klucz) const;
    QString WeekLabel(int wiersz) const; // "Tydzień n", rows 1..6
    QString TytulMiesiaca() const;

    // What a cell's column 1 shows, in the precedence of the drawing.
    enum class Kreskowanie { Brak, Calosc, Gora };
    struct TOpisKomorki
    {
        velmo::TColor tlo = kBialy;
        Kreskowanie kreskowanie = Kreskowanie::Brak;
        velmo::TColor tloKreskowania = kBialy; // the covering day's background under the hatch
        bool napis = false;
        QString nazwa;
        velmo::TColor kolorNapisu = 0;
        int napisY = 7; // from the cell's top
        bool ramkaStanu = false;
        QString kodStanu;
        velmo::TColor kolorStanu = 0; // never darkened
    };
    TOpisKomorki OpisKomorki(int tydzien, int dzien) const;

    // the state code and colour of a calendar entry (none: local)
    static QString KodStanu(const TRekBXML_KalendTras *wpis);
    static velmo::TColor KolorStanu(const TRekBXML_KalendTras *wpis);

    // mouse: the grid's week row and grid row (0-based); positions in the window's coordinates
    // Returns true when every grid needs repainting.
    bool MyszWcisnieta(int tydzien, int wiersz, QPoint punkt);
    bool MyszRuch(QPoint punkt, int wiersz);
    void MyszPuszczona() { m_przeciaganie = false; }
    bool Przeciaganie() const { return m_przeciaganie; }
    void WyczyscZaznaczenia();

    // Double click on the current cell: true when a plan was assigned.
    bool PrzydzielPlan();
    std::int32_t WybierzPlan();
    void Kopiuj();
    void Wytnij();
    void Wklej();

    bool SaZmiany() const;
    // False when the server's deletions failed (the changes stay).
    bool ZapiszZmiany();
    // Saves pending changes; false when that failed.
    bool ZapiszJesliTrzeba();

    void UtworzNowyPlan();
    void EdycjaPlanow();
    void PokazPlan();
    void ModyfikujPlan();
    bool PlanUzywanyGdzieIndziej(std::int32_t idPlanu, int klucz) const;
    // The new plan's XID, 0 when the source plan does not exist.
    std::int32_t KopiujPlan(std::int32_t idPlanu);
    QString NazwaKopii(const QString &nazwa) const;

    // the synchronisation window: one month back to "Ilość miesięcy:" ahead
    void OknoSynchronizacji(TDateTime &od, TDateTime &do_) const;
    void ZbierzDoEksportu(TDateTime od, TDateTime do_, std::vector<TRekBXML_KalendTras *> &wpisy,
                          std::vector<TRekBXML_PlanTras *> &plany);
    void EksportNaSerwer();
    void ImportZSerwera();
    // false when the plans' import failed (the message was shown)
    bool SprawdzPlanyNaSerwerze();

    void PoprzedniMiesiac();
    void NastepnyMiesiac();
    // A vehicle chosen in the picker (its id, SN, name); 0 id: nothing chosen.
    void WybranoPojazd(std::int32_t id, std::int32_t sn, const QString &nazwa);
    bool PanelWlaczony() const { return IdPojazdu > 0; }
    // "Zamknij": false when the save failed (the window stays open)
    bool Zamknij();

private:
    TDateTime dataDnia(int dzien) const;
    void wypelnijNazwe(TPlanDniaKal &slot) const;
    void poEdytorze();
    void przeladujTabele();

    bool m_przeciaganie = false;
    bool m_pierwszyRuch = false;
    bool m_ignorujNacisniecie = false;
    QPoint m_punktNacisniecia;
    int m_ostatniPrzelaczony = -1;
};
