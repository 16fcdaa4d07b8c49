#pragma once
// A stand-in generator for the tests of the working-time report window: Generate records its
// inputs, puts the prepared result lists in place and calls back at once (or holds the call
// back, as a download still queued does); the conversions are the plain copies the window needs
// to show what it was given.
#include "tacho/WT_ReportGenerator.h"

#include <QDateTime>

namespace wttest {

inline TDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return velmo::fromQDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s)));
}

class TGeneratorTestowy : public TWT_ReportGeneratorEV
{
public:
    int Uruchomienia = 0;
    int Odswiezenia = 0;
    bool Oddzwon = true;
    // the inputs of the last Generate
    TDateTime Od = 0, Do = 0;
    std::uint8_t Grupowo = 0, Przelicz = 0, Wykresy = 0;
    std::int32_t Kierowca = 0;

    // the results of the next run
    TWT_IntervalList NoweOdcinki;
    TWT_SummaryRowList NowePodsumowania;
    TSummaryList NoweLimity;
    TViolationList NoweWykroczenia;
    TWT_MultiSummaryList NoweGrupowe;
    TWT_ChartPointList NowePunkty;

    void Generate() override
    {
        ++Uruchomienia;
        Od = PeriodStart();
        Do = PeriodEnd();
        Grupowo = GroupMode;
        Przelicz = Recompute;
        Wykresy = ChartsAndLimits;
        Kierowca = DriverId;
        Intervals = NoweOdcinki;
        Summaries = NowePodsumowania;
        Limits = NoweLimity;
        Violations = NoweWykroczenia;
        GroupRows = NoweGrupowe;
        ChartPoints = NowePunkty;
        if (Oddzwon && OnComplete)
            OnComplete();
    }
    void RefreshVehicles() override { ++Odswiezenia; }

    TWT_DetailRecord MakeDetailRecord(const TWT_IntervalRecord &r) override
    {
        TWT_DetailRecord d;
        d.VehicleSerial = r.SN;
        d.VehicleName = r.NazwaPojazdu;
        d.Activity = WT_ActivityName(r.Rodzaj, false);
        d.Start = r.Poczatek;
        d.End = r.Koniec;
        d.Day = std::floor(r.Poczatek);
        d.Duration = r.Koniec - r.Poczatek;
        d.Distance = r.Dystans[1];
        return d;
    }
    TWT_SummaryRecord MakeSummaryRecord(const TWT_SummaryRow &r) override
    {
        TWT_SummaryRecord s;
        s.Kind = r.Rodzaj;
        s.Date = r.Data;
        s.Drive = r.Jazda;
        s.Work = r.Praca;
        s.Rest = r.Odpoczynek;
        s.Availability = r.Dyspozycyjnosc;
        s.Distance = r.Dystans[1];
        s.Title = r.NazwaPojazdu;
        return s;
    }
    TWT_LimitRecord MakeLimitRecord(const TLimitSummaryRecord &r) override
    {
        TWT_LimitRecord l;
        l.LimitKind = r.Kind;
        l.Day = r.Date;
        l.Name = r.Name;
        return l;
    }
    TWT_LimitErrRecord MakeLimitErrRecord(const TViolationRecord &r) override
    {
        TWT_LimitErrRecord e;
        e.DriverId = r.DriverId;
        e.DriverName = r.DriverName;
        e.Day = r.Time;
        e.Description = r.Description;
        e.Penalty = r.Fine;
        return e;
    }
    TWT_MultiSummaryRecord MakeMultiSummaryRecord(const TWT_MultiSummaryRecord &r) override
    {
        return r;
    }
};

} // namespace wttest
