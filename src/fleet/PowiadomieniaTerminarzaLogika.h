#pragma once

#include "core/DateTime.h"
#include "core/ZdarzenieStare.h"
#include "tables/BXML_GrafikPoj.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// What the service reminders compute without their windows: the once-a-minute pass over the
// undone entries of the module's own copy of the schedule table (the time rule, then the odometer
// rule on the vehicles' current states), the postponements kept in "GrafWstrzymPow.cfg" and the
// marking of an entry as done.
namespace velmo::terminarz {

inline constexpr const char *kPlikWstrzyman = "GrafWstrzymPow.cfg";

// An entry's reminders held back until a moment.
struct TRekWstrzymaniePowiad
{
    std::int32_t XID = 0;
    TDateTime Do = 0;
};

// One entry that is due, with the reason line of its notification.
struct TPowodPowiadomienia
{
    std::int32_t XID = 0;
    std::int32_t SN = 0;
    QString Opis;  // S_AK
    QString Powod; // "Dnia: yyyy-mm-dd" or "Przebieg: <km>km"
};

// The hours typed next to "Odrzuć na ": 0 when unreadable.
std::int32_t GodzinyOdlozenia(const QString &tekst);

// The first current state of each SN among a copy of the states, found in constant time (the
// pass asks it for every entry reminded by the odometer).
class TIndeksStanowSN
{
public:
    void Zbuduj(const std::vector<TRekZdarzenieStare> &stany);
    const TRekZdarzenieStare *Znajdz(const std::vector<TRekZdarzenieStare> &stany,
                                     std::int32_t sn) const;

private:
    std::size_t miejsce(std::int32_t sn) const;
    std::vector<std::int32_t> m_miejsca; // index into the states, -1 empty
    std::vector<std::int32_t> m_klucze;
    std::size_t m_maska = 0;
};

class TPowiadomieniaTerminarzaLogika
{
public:
    struct TUslugi
    {
        std::function<TDateTime()> teraz; // velmo::now when empty
        // a copy of every vehicle's current state; OTransmisjaDev's when empty
        std::function<void(std::vector<TRekZdarzenieStare> &)> stany;
        QString folder; // of the schedule table; the global state's when empty
    };

    // Reads the postponement file; the table is made at the first reload.
    explicit TPowiadomieniaTerminarzaLogika(TUslugi uslugi = {});

    // Set at creation and by every change in the schedule window; cleared by the reload.
    bool DoPrzeladowania = true;
    std::vector<TRekWstrzymaniePowiad> Wstrzymania;

    TDateTime Teraz() const;
    TOBXML_GrafikPoj *Tabela() const { return m_tabela.get(); }
    // The reload of a tick: the table made when missing and loaded from its file, when the flag
    // is set.
    void PrzeladujGdyTrzeba();

    // The file's lines ("XID;yyyy-mm-dd hh:mm:ss;"): a line without a second ";", with an XID or
    // a date-time that reads 0, or whose date-time is not later than now is dropped.
    void WczytajWstrzymania();
    // Every postponement in list order, expired ones included; false when it could not be
    // written.
    bool ZapiszWstrzymania() const;
    // Holds the entry's reminders for `godziny` hours from now. The file is written at once, so
    // that a postponement survives a crash of the program.
    bool Odloz(std::int32_t xid, std::int32_t godziny);
    // A postponement of this entry later than `teraz` (expired ones are skipped, not removed).
    bool CzyWstrzymane(std::int32_t xid, TDateTime teraz) const;

    // One pass over the undone entries in table order: the time rule (`I_PT` above 0 and the due
    // time less `I_PT` hours not later than `teraz`), otherwise the odometer rule (`I_PL` above
    // 0, the vehicle's first current state with a time and an odometer of at least `I_LK` less
    // `I_PL`). Engine hours are not examined. Postponed entries are left out.
    std::vector<TPowodPowiadomienia> SprawdzTerminy(TDateTime teraz);

    // "Wykonano": the table is read anew from its file first, so that a change saved by the
    // schedule window since the last reload is kept; then the entry is marked done with the
    // change stamp and the table saved. False when the entry is not found or the save failed.
    bool OznaczWykonane(std::int32_t xid);

private:
    void wczytajTabele();

    TUslugi m_uslugi;
    std::unique_ptr<TOBXML_GrafikPoj> m_tabela;
    std::vector<TRekZdarzenieStare> m_stany;
    TIndeksStanowSN m_indeks;
};

} // namespace velmo::terminarz
