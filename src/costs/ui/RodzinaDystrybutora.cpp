/*
 * Forwards the calls of an unattended report run to one fuel dispenser report window. The window
 * is made on first use and kept, so the settings, the computation and the exports all meet in the
 * same object. Registration ties the type name to a factory and to the settings copy, which needs
 * no instance.
 */
#include "costs/ui/RodzinaDystrybutora.h"

#include "core/DateTime.h"
#include "costs/RaportDystrybutorowOpcje.h"
#include "costs/ui/RaportDystrybutorow.h"
#include "platform/ProgramFolder.h"

#include <QFile>

TRodzinaDystrybutora::TRodzinaDystrybutora() = default;

// Defined here, where the window's class is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
TRodzinaDystrybutora::~TRodzinaDystrybutora() = default;

TOEV_RaportDystrybutorow &TRodzinaDystrybutora::Okno() const
{
    // Even a const query such as Zakonczono may build the window, hence the mutable pointer.
    if (!m_okno)
        m_okno = std::make_unique<TOEV_RaportDystrybutorow>();
    return *m_okno;
}

void TRodzinaDystrybutora::Pokaz()
{
    Okno().show();
}

void TRodzinaDystrybutora::UstawPojazdy(const std::vector<std::int32_t> &ids)
{
    Okno().UstawDystrybutory(ids);
}

void TRodzinaDystrybutora::UstawOkres(const QDateTime &od, const QDateTime &do_)
{
    Okno().UstawOkres(velmo::fromQDateTime(od), velmo::fromQDateTime(do_));
}

void TRodzinaDystrybutora::UstawPrzelicz(bool przelicz)
{
    Okno().UstawPrzelicz(przelicz);
}

void TRodzinaDystrybutora::KasujZakonczono()
{
    Okno().KasujWyliczono();
}

bool TRodzinaDystrybutora::Zakonczono() const
{
    return Okno().Wyliczono();
}

void TRodzinaDystrybutora::Wyznacz()
{
    Okno().bWyznaczClick();
}

// A file the type does not make is the caller's fault, never "no data".
WynikEksportu TRodzinaDystrybutora::ZapiszPDF(int nr, const QString &plik)
{
    return nr == 0 ? Okno().EksportPDFDoPliku(plik) : WynikEksportu::Blad;
}

WynikEksportu TRodzinaDystrybutora::ZapiszCSV(int nr, const QString &plik)
{
    return nr == 0 ? Okno().EksportCSVDoPliku(plik) : WynikEksportu::Blad;
}

bool TRodzinaDystrybutora::KopiujOpcje(const QString &folder)
{
    TOEV_RaportDystrybutorow::KopiujPlikiOpcji(folder);
    // A file absent from the program folder is skipped: with only the order file there, only that
    // one must be found in the target.
    for (const char *plik :
         {TOEV_RaportDystrybutorow::kPlikKolejnosci, TRekEVRpDystOpcje::kNazwaPliku})
        if (QFile::exists(velmo::programPath(QLatin1String(plik)))
            && !QFile::exists(folder + QLatin1String(plik)))
            return false;
    return true;
}

void velmo::registerFuelDispenserReportFamily()
{
    const QString typ = QStringLiteral("Dystrybutor");
    RodzinyAutoRaportow::Zarejestruj(typ, [] {
        return std::unique_ptr<TRodzinaAutoRaportu>(std::make_unique<TRodzinaDystrybutora>());
    });
    RodzinyAutoRaportow::ZarejestrujKopieOpcji(typ, TRodzinaDystrybutora::KopiujOpcje);
}
