#pragma once

#include "core/TColor.h"
#include "tables/TabelaSynchronizowana.h"

#include <array>

// One style or economy class of a driving-style template: the threshold from which it applies,
// its RGB colour and its name (at most 20 characters).
struct TKlasaSJ
{
    std::int32_t Prog = 0;
    velmo::TColor Kolor = 0;
    QString Nazwa;
    friend bool operator==(const TKlasaSJ &, const TKlasaSJ &) = default;
};

// One event row of a template: the kind of event counted and the points per event in a
// normalised interval.
struct TWierszZdarzenSJ
{
    std::int32_t Rodzaj = 0;
    std::int32_t Punkty = 0;
    friend bool operator==(const TWierszZdarzenSJ &, const TWierszZdarzenSJ &) = default;
};

// The parameter block of a driving-style template, in the order of its fields (the block is
// copied as one unit into the parameters dialog and into every scored ride).
struct TParametrySJ
{
    std::int32_t PunktyAlarm = 100;    // I_01, per 1 % of the time in the alarm class
    std::int32_t PunktyWysokie = 20;   // I_02
    std::int32_t PunktyOptymalne = -1; // I_19
    std::int32_t PunktyNiskie = 0;     // I_03
    std::int32_t PunktyJalowe = 0;     // I_04
    std::int32_t Interwal = 15;        // I_05, the normalised interval in minutes
    std::int32_t PunktyPredkosc = 40;  // I_09, per speed exceedance in an interval
    // rows 1..4: (I_20, I_06), (I_21, I_07), (I_22, I_08), (I_23, I_10)
    std::array<TWierszZdarzenSJ, 4> Zdarzenia{{{1, 4}, {3, 40}, {2, 4}, {5, 40}}};
    // classes 1..4: (I_11, I_15, S_01) .. (I_14, I_18, S_04); class 4's threshold is not used
    std::array<TKlasaSJ, 4> Style{{
            {150, velmo::kolorRGB(248, 218, 152), QStringLiteral("Agresywny")},
            {70, velmo::kolorRGB(240, 248, 152), QStringLiteral("Dynamiczny")},
            {50, velmo::kolorRGB(229, 246, 220), QStringLiteral("Neutralny")},
            {0, velmo::kolorRGB(203, 223, 239), QStringLiteral("Spokojny")},
    }};
    // economy classes 1..4: (I_24, I_28, S_05) .. (I_27, I_31, S_08), hundredths of a litre per
    // 100 km above the norm
    std::array<TKlasaSJ, 4> Ekonomia{{
            {500, velmo::kolorRGB(248, 218, 152), QStringLiteral("Wysokie spalanie")},
            {300, velmo::kolorRGB(240, 248, 152), QStringLiteral("Nieekonomiczny")},
            {100, velmo::kolorRGB(229, 246, 220), QStringLiteral("Ekonomiczny")},
            {0, velmo::kolorRGB(203, 223, 239), QStringLiteral("Oszczędny")},
    }};
    friend bool operator==(const TParametrySJ &, const TParametrySJ &) = default;
};

// One vehicle's assignment: the vehicle (0: a free slot), the server ids of its city and road
// templates and the boundary speed in km/h.
struct TSlotSJ
{
    std::int32_t Pojazd = 0;
    std::int32_t Miejski = 0;
    std::int32_t Drogowy = 0;
    std::int32_t Predkosc = 0;
    friend bool operator==(const TSlotSJ &, const TSlotSJ &) = default;
};

// A record of the driving-style templates table: a template (kind 1) or an assignment record of
// 32 vehicle slots (kind 2, named "pow" + its own server id).
struct TRekSzablonSJ : TRekNaglowekXML
{
    static constexpr int kSloty = 32;
    std::int32_t I_TP = 1;
    TParametrySJ Parametry;
    std::array<TSlotSJ, kSloty> Sloty{};
    // During an import: the record had a server id and the answer has not brought it yet.
    // Never written.
    bool NieSpotkany = false;

    // slot n = 1..32
    TSlotSJ &Slot(int n) { return Sloty[std::size_t(n - 1)]; }
    const TSlotSJ &Slot(int n) const { return Sloty[std::size_t(n - 1)]; }
};

// "SzablonySJ.xml", tag "SZBSJ", kind 15: the driving-style templates and the vehicles'
// assignments to them, sorted by server id.
class TOBXML_SzablonySJ : public velmo::SyncedTable<TRekSzablonSJ>
{
public:
    explicit TOBXML_SzablonySJ(QObject *parent = nullptr, const QString &folder = QString());

    static constexpr std::int32_t kSzablon = 1;
    static constexpr std::int32_t kPrzypisania = 2;
    static constexpr int kDlugoscNazwyKlasy = 20;

    // The texts of an event kind 1..6: the parameters dialog's and the report's column caption
    // ("Hamowanie|Normalne"); empty for any other kind.
    static QString OpisZdarzenia(std::int32_t rodzaj);
    static QString NaglowekZdarzenia(std::int32_t rodzaj);

    // The defaults of a new record: serial 1, stamps of now, a new local id, kind 1, the default
    // parameters, all slots free.
    void NowyRekord(TRekSzablonSJ &r) const;
    // The record of the server id (binary search of the sorted index; a list scan while the
    // table is not sorted); none for 0, the "no template" of a slot.
    TRekSzablonSJ *SzablonWgXID(std::int32_t id) const;
    // The vehicle's city template id (result), road template id and boundary speed; all 0 when
    // the vehicle has no slot.
    std::int32_t SzablonyPojazdu(std::int32_t pojazd, std::int32_t &drogowy,
                                 std::int32_t &predkosc) const;
    void PrzypiszSzablon(std::int32_t pojazd, std::int32_t idSzablonu, bool miejski);
    void UsunPrzypisanie(std::int32_t pojazd, bool miejski);
    void UstawPredkoscGraniczna(std::int32_t pojazd, std::int32_t predkosc);
    bool SzablonNieuzywany(std::int32_t idSzablonu) const;
    void UsunSzablon(std::int32_t idSzablonu);
    void UsunNieuzywaneSzablony();
    void ZamienIdSzablonu(std::int32_t stary, std::int32_t nowy);
    bool SaNiewyslane() const;
    void UstawJakoLokalne();

    // Sends the records of the list (all when none): new server ids are taken, the slots'
    // references moved with them, assignment records renamed. 200 done, 1 nothing to send.
    int WyslijNaSerwer(const std::vector<TRekSzablonSJ *> *lista) override;
    // Brings every record of kind 15; on a failure the table is as it was before.
    int PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_) override;
    // Deletes the listed records' server copies; with no list (nullptr) an empty id text goes to
    // the server, which then deletes every record of the kind.
    int UsunNaSerwerze(const std::vector<TRekSzablonSJ *> *lista);
    int UsunNaSerwerze(const std::vector<TRekSzablonSJ *> &lista) override
    {
        return UsunNaSerwerze(&lista);
    }

    bool PorownajRekordy(const TRekSzablonSJ &a, const TRekSzablonSJ &b) const override
    {
        return a.XID < b.XID;
    }

protected:
    void zapiszRekord(const TRekSzablonSJ &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekSzablonSJ> czytajRekord(velmo::LinieBloku block) const override;

private:
    // The first slot of the vehicle (records in list order, slots 1..32), with its record.
    TSlotSJ *slotPojazdu(std::int32_t pojazd, TRekSzablonSJ **rekord = nullptr) const;
    // The record takes a new id: a template's slot references follow it, an assignment record
    // is renamed "pow" + the id.
    void zmienId(TRekSzablonSJ &r, std::int32_t nowy);
};
