#include "reporting/ui/autoreports/RodzinaStatystyki.h"

#include "core/DateTime.h"
#include "platform/ProgramFolder.h"
#include "reporting/statistics/EV_RStat_Wyjscie.h"
#include "reporting/ui/statistics/EV_RaportStatystyczny.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>

// The statistics names unqualified. The directive also keeps this file out of unity groups with
// the trips report's files: the statistics headers and the trips report's global row type cannot
// meet in one translation unit.
using namespace EV_RStat_Obliczenia;

TRodzinaStatystyki::TRodzinaStatystyki() = default;

TRodzinaStatystyki::~TRodzinaStatystyki() = default;

TOEV_RaportStatystyczny &TRodzinaStatystyki::Okno() const
{
    if (!m_okno)
        m_okno = std::make_unique<TOEV_RaportStatystyczny>();
    return *m_okno;
}

void TRodzinaStatystyki::Pokaz()
{
    Okno().show();
}

void TRodzinaStatystyki::UstawPojazdy(const std::vector<std::int32_t> &ids)
{
    Okno().UstawPojazdy(ids);
}

void TRodzinaStatystyki::UstawOkres(const QDateTime &od, const QDateTime &do_)
{
    Okno().UstawOkres(velmo::fromQDateTime(od), velmo::fromQDateTime(do_));
}

void TRodzinaStatystyki::UstawPrzelicz(bool przelicz)
{
    Okno().cbPrzelicz()->setChecked(przelicz);
}

void TRodzinaStatystyki::UstawTylkoPrzeliczenie(bool tylko)
{
    Okno().TylkoPobranie = tylko;
}

void TRodzinaStatystyki::KasujZakonczono()
{
    Okno().Zakonczono = false;
}

bool TRodzinaStatystyki::Zakonczono() const
{
    return Okno().Zakonczono;
}

void TRodzinaStatystyki::Wyznacz()
{
    Okno().bSzybkoClick();
}

// The page "Statystyka"; a file the type does not make is the caller's fault, never "no data".
WynikEksportu TRodzinaStatystyki::ZapiszPDF(int nr, const QString &plik)
{
    return nr == 0 ? Okno().ZapiszPDFAuto(plik) : WynikEksportu::Blad;
}

WynikEksportu TRodzinaStatystyki::ZapiszCSV(int nr, const QString &plik)
{
    return nr == 0 ? Okno().ZapiszCSVAuto(plik) : WynikEksportu::Blad;
}

// The statistics report's own answer counts a missing source as a failure; here only a file
// that is there and did not arrive is one.
bool TRodzinaStatystyki::KopiujOpcje(const QString &folder)
{
    EV_RStat_Wyjscie::KopiujPlikiOpcji(folder);
    for (const QString &plik : EV_RStat_Wyjscie::PlikiOpcji())
        if (QFile::exists(velmo::programPath(plik)) && !QFile::exists(folder + plik))
            return false;
    return true;
}
