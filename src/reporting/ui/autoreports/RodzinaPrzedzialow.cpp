#include "reporting/ui/autoreports/RodzinaPrzedzialow.h"

#include "core/DateTime.h"
#include "platform/ProgramFolder.h"
#include "reporting/intervals/EV_RPrzedz_Wyjscie.h"
#include "reporting/ui/intervals/EV_RaportPrzedzialow.h"
#include "tables/BXML_EVPrzedzialy.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>

TRodzinaPrzedzialow::TRodzinaPrzedzialow() = default;

TRodzinaPrzedzialow::~TRodzinaPrzedzialow() = default;

TOEV_RaportPrzedzialow &TRodzinaPrzedzialow::Okno() const
{
    if (!m_okno)
        m_okno = std::make_unique<TOEV_RaportPrzedzialow>();
    return *m_okno;
}

void TRodzinaPrzedzialow::Pokaz()
{
    Okno().show();
}

void TRodzinaPrzedzialow::UstawPojazdy(const std::vector<std::int32_t> &ids)
{
    Okno().UstawPojazdy(ids);
}

void TRodzinaPrzedzialow::UstawOkres(const QDateTime &od, const QDateTime &do_)
{
    Okno().UstawOkres(velmo::fromQDateTime(od), velmo::fromQDateTime(do_));
}

// The definitions of the run's folder for this computation only; the stored ones stay.
void TRodzinaPrzedzialow::PoUstawieniuOkresu()
{
    Okno().WczytajDefinicjeAutoraportu();
}

void TRodzinaPrzedzialow::UstawPrzelicz(bool przelicz)
{
    Okno().cbPrzelicz->setChecked(przelicz);
}

void TRodzinaPrzedzialow::KasujZakonczono()
{
    Okno().Zakonczono = false;
}

bool TRodzinaPrzedzialow::Zakonczono() const
{
    return Okno().Zakonczono;
}

void TRodzinaPrzedzialow::Wyznacz()
{
    Okno().bWyznaczClick();
}

// The intervals, then the summary; a file the type does not make is the caller's fault.
WynikEksportu TRodzinaPrzedzialow::ZapiszPDF(int nr, const QString &plik)
{
    switch (nr) {
    case 0:
        return Okno().EksportPDFSzczegoly(plik);
    case 1:
        return Okno().EksportPDFPodsumowanie(plik);
    default:
        return WynikEksportu::Blad;
    }
}

WynikEksportu TRodzinaPrzedzialow::ZapiszCSV(int nr, const QString &plik)
{
    switch (nr) {
    case 0:
        return Okno().EksportCSVSzczegoly(plik);
    case 1:
        return Okno().EksportCSVPodsumowanie(plik);
    default:
        return WynikEksportu::Blad;
    }
}

// The interval report's own answer counts a missing source as a failure; here only a file that
// is there and did not arrive is one.
bool TRodzinaPrzedzialow::KopiujOpcje(const QString &folder)
{
    const TOBXML_EVPrzedz definicje;
    EV_RPrzedz_Wyjscie::PrzygotujAutoraport(folder, definicje);
    for (const QString &plik : EV_RPrzedz_Wyjscie::PlikiOpcji())
        if (QFile::exists(velmo::programPath(plik)) && !QFile::exists(folder + plik))
            return false;
    const QString bin = definicje.PlikBin();
    return !QFile::exists(bin)
           || QFile::exists(folder + QLatin1String(EV_RPrzedz_Wyjscie::kKatalogDefinicji)
                            + QFileInfo(bin).fileName());
}
