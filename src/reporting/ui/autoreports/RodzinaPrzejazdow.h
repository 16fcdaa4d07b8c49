#pragma once

// "Przejazdy": the trips report over the run's vehicles, the trips and the stops as PDF (files 0
// and 1) and as CSV (files 0 and 1).
#include "reporting/autoreports/RodzinyAutoRaportow.h"

#include <memory>

class TOEV_Przejazdy;

class TRodzinaPrzejazdow final : public TRodzinaAutoRaportu
{
public:
    TRodzinaPrzejazdow();
    ~TRodzinaPrzejazdow() override;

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
    TOEV_Przejazdy &Okno() const;

    // The report's copy of its settings into a definition folder (ending with '/'): the
    // option files of the program folder that are there; false when one did not arrive.
    static bool KopiujOpcje(const QString &folder);

private:
    mutable std::unique_ptr<TOEV_Przejazdy> m_okno;
};
