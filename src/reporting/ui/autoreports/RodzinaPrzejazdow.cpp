/*
 * Serves the trips report to the unattended run by passing each call on to one lazily made report
 * window. Vehicles, period and the recalculation flag are kept in that window, not in the adapter,
 * so they last from call to call. KasujZakonczono belongs before Wyznacz, so that Zakonczono
 * answers for the new computation, and the files are written from the same window afterwards.
 */
#include "reporting/ui/autoreports/RodzinaPrzejazdow.h"

#include "core/DateTime.h"
#include "reporting/trips/EV_PrzejazdyWyjscie.h"
#include "reporting/ui/trips/EV_Przejazdy.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>

TRodzinaPrzejazdow::TRodzinaPrzejazdow() = default;

// Defaulted here and not in the header, where TOEV_Przejazdy is only forward-declared: deleting
// the window through unique_ptr needs the complete type.
TRodzinaPrzejazdow::~TRodzinaPrzejazdow() = default;

// The window pointer is mutable, so even the const Zakonczono makes the window when it is the
// first call.
TOEV_Przejazdy &TRodzinaPrzejazdow::Okno() const
{
    if (!m_okno)
        m_okno = std::make_unique<TOEV_Przejazdy>();
    return *m_okno;
}

void TRodzinaPrzejazdow::Pokaz()
{
    Okno().show();
}

void TRodzinaPrzejazdow::UstawPojazdy(const std::vector<std::int32_t> &ids)
{
    Okno().UstawPojazdy(ids);
}

void TRodzinaPrzejazdow::UstawOkres(const QDateTime &od, const QDateTime &do_)
{
    Okno().UstawOkres(velmo::fromQDateTime(od), velmo::fromQDateTime(do_));
}

void TRodzinaPrzejazdow::UstawPrzelicz(bool przelicz)
{
    Okno().cbPrzelicz()->setChecked(przelicz);
}

void TRodzinaPrzejazdow::KasujZakonczono()
{
    Okno().KasujZakonczono();
}

bool TRodzinaPrzejazdow::Zakonczono() const
{
    return Okno().ZakonczonoObliczenia();
}

void TRodzinaPrzejazdow::Wyznacz()
{
    Okno().bWyznaczClick();
}

// The trips, then the stops; a file the type does not make is the caller's fault.
WynikEksportu TRodzinaPrzejazdow::ZapiszPDF(int nr, const QString &plik)
{
    switch (nr) {
    case 0:
        return Okno().AutoPDFRaport(plik);
    case 1:
        return Okno().AutoPDFPostoje(plik);
    default:
        return WynikEksportu::Blad;
    }
}

// The same numbering as ZapiszPDF: 1 gives the stops, while 2 returns Blad without touching the
// window.
WynikEksportu TRodzinaPrzejazdow::ZapiszCSV(int nr, const QString &plik)
{
    switch (nr) {
    case 0:
        return Okno().AutoCSVRaport(plik);
    case 1:
        return Okno().AutoCSVPostoje(plik);
    default:
        return WynikEksportu::Blad;
    }
}

bool TRodzinaPrzejazdow::KopiujOpcje(const QString &folder)
{
    return EV_PrzejazdyWyjscie::KopiujPlikiOpcji(folder);
}
