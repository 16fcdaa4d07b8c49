#pragma once

// "Statystyka1" and "Przeliczenie": the statistics report's fast run, one PDF and one CSV; in
// the recalculation-only mode the download's completion marks the report done.
#include "reporting/autoreports/RodzinyAutoRaportow.h"

#include <memory>

class TOEV_RaportStatystyczny;

class TRodzinaStatystyki final : public TRodzinaAutoRaportu
{
public:
    TRodzinaStatystyki();
    ~TRodzinaStatystyki() override;

    void Pokaz() override;
    void UstawPojazdy(const std::vector<std::int32_t> &ids) override;
    void UstawTylkoPrzeliczenie(bool tylko) override;
    void UstawOkres(const QDateTime &od, const QDateTime &do_) override;
    void UstawPrzelicz(bool przelicz) override;
    void KasujZakonczono() override;
    bool Zakonczono() const override;
    void Wyznacz() override;
    WynikEksportu ZapiszPDF(int nr, const QString &plik) override;
    WynikEksportu ZapiszCSV(int nr, const QString &plik) override;

    // The window, made by the first call that needs it.
    TOEV_RaportStatystyczny &Okno() const;

    // The report's copy of its settings into a definition folder (ending with '/'): the
    // option files of the program folder that are there; false when one did not arrive.
    static bool KopiujOpcje(const QString &folder);

private:
    mutable std::unique_ptr<TOEV_RaportStatystyczny> m_okno;
};
