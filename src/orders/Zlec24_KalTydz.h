#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "server/Sublicencje.h"
#include "tables/BXML_Zlec24_Zlec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <set>
#include <vector>

// What the week view of daily orders shows: the shown year's 366 days with their orders in time
// order, the seven columns of the shown week with their headers, list lines and slots, the
// realisation check over the server's order states, and the rules of adding and of the automatic
// import. The window only draws what this computes.
class TZlec24KalTydz
{
public:
    static constexpr int kDni = 366;
    static constexpr int kKolumny = 7;
    static constexpr int kSloty = 7;
    static constexpr int kMaksTydzien = 65;
    static inline const QString kZacheta = QStringLiteral("Dwuklik w celu dodania zlecenia");

    enum Styl { StylZlecenie = 1, StylPusty = 2, StylZacheta = 3 };

    struct TDzien
    {
        TDateTime Data = 0;
        std::vector<TRekBXML_Zlec24_Zlec *> Zlecenia; // not owned: the table's records
    };

    struct TSlot
    {
        QString Linia1, Linia2, Linia3;
        int Styl = StylPusty;
        TRekBXML_Zlec24_Zlec *Zlecenie = nullptr;
    };

    struct TKolory
    {
        velmo::TColor Od = 0, Do = 0;
    };

    // The vehicle's name by serial (the name caches' NazwaPojazduZSN).
    using NazwaPojazdu = std::function<QString(std::int32_t sn)>;
    explicit TZlec24KalTydz(NazwaPojazdu nazwa);
    void UstawNazwyPojazdow(NazwaPojazdu nazwa) { m_nazwa = std::move(nazwa); }

    // Shown year = the year of today, shown week = today's ISO week plus one.
    void UstawNaDzis(TDateTime dzis);

    int Rok = 0;
    int Tydzien = 1;
    int DzienTygodnia1Stycznia = 1; // 1 = Monday .. 7 = Sunday
    std::array<TDzien, kDni> Dni{};
    // serial numbers of the chosen vehicles; empty = all
    std::set<std::int32_t> Filtr;

    // The day table of the shown year from the table's orders (the filter applied).
    void PrzygotujRok(const std::vector<std::unique_ptr<TRekBXML_Zlec24_Zlec>> &zlecenia);
    // True when a goes before b within a day: the start texts, then the vehicle names, as bytes.
    bool WpisWczesniej(const TRekBXML_Zlec24_Zlec &a, const TRekBXML_Zlec24_Zlec &b) const;

    int IndeksDnia(TDateTime data) const;
    TDateTime DataDnia(int d) const;
    int IndeksDniaTygodnia(int tydzien, int kolumna) const;
    // the column's day number in the shown week
    int DzienKolumny(int kolumna) const { return IndeksDniaTygodnia(Tydzien, kolumna); }
    bool DzienWRoku(int d) const;
    TDateTime PoniedzialekTygodnia() const { return DataDnia(DzienKolumny(1)); }

    void TydzienWstecz();
    void TydzienNaprzod();
    void ObetnijTydzien();

    // "hh:mm" of the first point's departure; empty without points or for a departure of 0 or
    // less.
    static QByteArray TekstStartu(const TRekBXML_Zlec24_Zlec &z);
    // "07:00 -   (15:00)   - 19:15", "-:- - -:-"
    static QString TekstCzasow(const TRekBXML_Zlec24_Zlec &z);

    // The column's header: the weekday's name and the date, empty outside the shown year.
    QString Naglowek(int kolumna) const;
    // The header's gradient and its text colour.
    TKolory KoloryNaglowka(int kolumna, TDateTime dzis, velmo::TColor &tekst) const;
    // The list lines of the column: "vehicle|number" per order of the day.
    QStringList LinieListy(int kolumna) const;
    // The seven slots of the column, from the list's selected line (0: the first).
    std::array<TSlot, kSloty> Sloty(int kolumna, int wybranaLinia) const;
    // A slot's gradient by its style; the selected slot darkened to 90 %.
    static TKolory KoloryStylu(const TSlot &slot, bool zaznaczony);
    // The column backgrounds: pale until a slot was first selected, then the selected column's
    // own colours.
    static TKolory KoloryTla(bool cosZaznaczono, bool tenZaznaczony);

    // Adding on the column's day: the day's date, or why not.
    enum class Dodanie { PozaRokiem, DzienWczesniejszy, Mozna };
    Dodanie MoznaDodac(int kolumna, TDateTime dzis, TDateTime &data) const;

    // The automatic import is due: ticked, and more whole minutes than the interval since the
    // last one (never done: due).
    static bool CzasNaImport(bool autoSyn, int interwal, TDateTime ostatni, TDateTime teraz);
    // The import window: a calendar month back, two ahead.
    static void OknoImportu(TDateTime teraz, TDateTime &od, TDateTime &do_);

    // The realisation check over a Zlec24StanAkt answer: the orders the server reports carried
    // out get the carried-out colour; the number of orders whose colour changed.
    static int OznaczZrealizowane(TOBXML_Zlec24_Zlec &tabela, const QByteArray &odpowiedz,
                                  TDateTime teraz);

    // The sub-licence list: the own account first (when its id is above 0), then the server's
    // sub-accounts of the SUBLICENCJA blocks of `odpowiedz` (none when null).
    static std::vector<TRekSublicencja> ListaSublicencji(std::int32_t idk,
                                                         const QByteArray *odpowiedz);

private:
    NazwaPojazdu m_nazwa;
    TDateTime m_1Stycznia = 0;
};
