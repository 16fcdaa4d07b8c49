#pragma once

// "Dystrybutor": the fuel dispenser report over the run's dispensers and period, one PDF and one
// CSV of its page "Raport", and the copy of its two option files into a definition folder.
#include "reporting/autoreports/RodzinyAutoRaportow.h"

#include <memory>

class TOEV_RaportDystrybutorow;

class TRodzinaDystrybutora final : public TRodzinaAutoRaportu
{
public:
    TRodzinaDystrybutora();
    ~TRodzinaDystrybutora() override;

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
    TOEV_RaportDystrybutorow &Okno() const;

    // The report's copy of its settings into a definition folder (ending with '/'): the order
    // file and the options file that are in the program folder; false when one did not arrive.
    static bool KopiujOpcje(const QString &folder);

private:
    mutable std::unique_ptr<TOEV_RaportDystrybutorow> m_okno;
};

namespace velmo {
// Registers the family "Dystrybutor" and its copy of settings with the unattended run.
void registerFuelDispenserReportFamily();
} // namespace velmo
