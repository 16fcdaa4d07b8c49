#pragma once

// "Wizyty": the area visits report over the run's vehicles and dates, one PDF and one CSV.
#include "reporting/autoreports/RodzinyAutoRaportow.h"

#include <memory>

class TOEV_RpOdwiedzinObs;

class TRodzinaWizyt final : public TRodzinaAutoRaportu
{
public:
    TRodzinaWizyt();
    ~TRodzinaWizyt() override;

    void Pokaz() override;
    void UstawPojazdy(const std::vector<std::int32_t> &ids) override;
    void UstawOkres(const QDateTime &od, const QDateTime &do_) override;
    void UstawPrzelicz(bool przelicz) override;
    void KasujZakonczono() override;
    bool Zakonczono() const override;
    void Wyznacz() override;
    WynikEksportu ZapiszPDF(int nr, const QString &plik) override;
    WynikEksportu ZapiszCSV(int nr, const QString &plik) override;

    // The window, made by the first call that needs it.
    TOEV_RpOdwiedzinObs &Okno() const;

    // The report's copy of its settings into a definition folder (ending with '/'): the
    // option files of the program folder that are there; false when one did not arrive.
    static bool KopiujOpcje(const QString &folder);

private:
    mutable std::unique_ptr<TOEV_RpOdwiedzinObs> m_okno;
};
