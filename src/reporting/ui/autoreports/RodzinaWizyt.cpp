/*
 * Lets the unattended run drive the area visits report through one window, made on first use and
 * kept as long as the adapter. The setters write straight into the window, Wyznacz starts its fast
 * computation, and the two export calls then write from the same window.
 */
#include "reporting/ui/autoreports/RodzinaWizyt.h"

#include "core/DateTime.h"
#include "reporting/areavisits/EV_RpOdwiedzinObs.h"
#include "reporting/ui/areavisits/EV_RpOdwiedzinObs.h"
#include "reporting/ui/common/PolaPrzeliczenia.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>

TRodzinaWizyt::TRodzinaWizyt() = default;

TRodzinaWizyt::~TRodzinaWizyt() = default;

TOEV_RpOdwiedzinObs &TRodzinaWizyt::Okno() const
{
    if (!m_okno)
        m_okno = std::make_unique<TOEV_RpOdwiedzinObs>();
    return *m_okno;
}

void TRodzinaWizyt::Pokaz()
{
    Okno().show();
}

void TRodzinaWizyt::UstawPojazdy(const std::vector<std::int32_t> &ids)
{
    Okno().UstawPojazdy(ids);
}

void TRodzinaWizyt::UstawOkres(const QDateTime &od, const QDateTime &do_)
{
    Okno().UstawOkres(velmo::fromQDateTime(od), velmo::fromQDateTime(do_));
}

// The adapter keeps no copy of the flag; the window's check box is its only store here.
void TRodzinaWizyt::UstawPrzelicz(bool przelicz)
{
    Okno().Pola->Przelicz->setChecked(przelicz);
}

// Clears the mark that Zakonczono reads, so a mark left by an earlier computation is not taken for
// the next one.
void TRodzinaWizyt::KasujZakonczono()
{
    Okno().KasujWyznaczono();
}

bool TRodzinaWizyt::Zakonczono() const
{
    return Okno().Wyznaczono();
}

void TRodzinaWizyt::Wyznacz()
{
    Okno().bSzybkoClick();
}

// A file the type does not make is the caller's fault, never "no data".
WynikEksportu TRodzinaWizyt::ZapiszPDF(int nr, const QString &plik)
{
    return nr == 0 ? Okno().ZapiszPDF(plik) : WynikEksportu::Blad;
}

// Only number 0 exists: ZapiszCSV(1, ...) returns Blad and does not even make the window.
WynikEksportu TRodzinaWizyt::ZapiszCSV(int nr, const QString &plik)
{
    return nr == 0 ? Okno().ZapiszCSV(plik) : WynikEksportu::Blad;
}

bool TRodzinaWizyt::KopiujOpcje(const QString &folder)
{
    EV_RpOdwiedzinObs::TRaportWizyt().KopiujUstawienia(folder);
    return true;
}
