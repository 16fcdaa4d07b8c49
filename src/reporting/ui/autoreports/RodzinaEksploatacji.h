#pragma once

// The operation report as the family of the eight "Eksploatacja ..." types: one vehicle at a
// time, the page of the type written as PDF and CSV through the window's unattended entries.
#include "reporting/autoreports/RodzinyAutoRaportow.h"

#include <memory>

class TOEV_RaportOgolny;

class TRodzinaEksploatacji final : public TRodzinaAutoRaportu
{
public:
    // The family of one of the types of typyAutoraportuEksploatacji(); an unknown type writes
    // nothing (Blad).
    explicit TRodzinaEksploatacji(const QString &typ);
    ~TRodzinaEksploatacji() override;

    void Pokaz() override;
    void UstawPojazdy(const std::vector<std::int32_t> &ids) override;
    void UstawPojazd(std::int32_t id) override;
    void UstawOkres(const QDateTime &od, const QDateTime &do_) override;
    void UstawPrzelicz(bool przelicz) override;
    void KasujZakonczono() override;
    bool Zakonczono() const override;
    void Wyznacz() override;
    WynikEksportu ZapiszPDF(int nr, const QString &plik) override;
    WynikEksportu ZapiszCSV(int nr, const QString &plik) override;

    // The window, made by the first call that needs it.
    TOEV_RaportOgolny &Okno() const;

    // The report's copy of its settings into a definition folder (ending with '/'): the
    // option files of the program folder that are there; false when one did not arrive.
    static bool KopiujOpcje(const QString &folder);

private:
    int m_typ = -1; // the index in the type table
    mutable std::unique_ptr<TOEV_RaportOgolny> m_okno;
};
