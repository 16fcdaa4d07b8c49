#include "reporting/ui/autoreports/RodzinaEksploatacji.h"

#include "core/DateTime.h"
#include "platform/ProgramFolder.h"
#include "reporting/operation/EV_ROgol_Szablony.h"
#include "reporting/ui/autoreports/RodzinyOkienRaportow.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"

#include <QFile>
#include <QFileInfo>
#include <array>

namespace {

using TWpisEksploatacji = WynikEksportu (TOEV_RaportOgolny::*)(const QString &);

struct TTypEksploatacji
{
    const char *typ;
    TWpisEksploatacji pdf;
    TWpisEksploatacji csv;
};

// The types and the page entries that write their files, in the order of their table.
const std::array<TTypEksploatacji, 8> &tabelaTypowEksploatacji()
{
    using O = TOEV_RaportOgolny;
    static const std::array<TTypEksploatacji, 8> t{{
            {"Eksploatacja Suma", &O::PdfPodsumowanie, &O::CsvPodsumowanie},
            {"Eksploatacja Sumy Dzienne", &O::PdfSumyDzienne, &O::CsvSumyDzienne},
            {"Eksploatacja Obszary", &O::PdfObszary, &O::CsvObszary},
            {"Eksploatacja Komunikator", &O::PdfKomunikator, &O::CsvKomunikator},
            {"Eksploatacja Korytarze", &O::PdfKorytarze, &O::CsvKorytarze},
            {"Eksploatacja Temperatury", &O::PdfTemperatury, &O::CsvTemperatury},
            {"Eksploatacja Ecodriving", &O::PdfEco, &O::CsvEco},
            {"Eksploatacja Dla kierowcy", &O::PdfDlaKierowcy, &O::CsvDlaKierowcy},
    }};
    return t;
}

} // namespace

QStringList velmo::typyAutoraportuEksploatacji()
{
    QStringList out;
    for (const TTypEksploatacji &t : tabelaTypowEksploatacji())
        out << QString::fromLatin1(t.typ);
    return out;
}

TRodzinaEksploatacji::TRodzinaEksploatacji(const QString &typ)
    : m_typ(int(velmo::typyAutoraportuEksploatacji().indexOf(typ)))
{}

TRodzinaEksploatacji::~TRodzinaEksploatacji() = default;

TOEV_RaportOgolny &TRodzinaEksploatacji::Okno() const
{
    if (!m_okno)
        m_okno = std::make_unique<TOEV_RaportOgolny>();
    return *m_okno;
}

void TRodzinaEksploatacji::Pokaz()
{
    Okno().show();
}

void TRodzinaEksploatacji::UstawPojazdy(const std::vector<std::int32_t> &ids)
{
    if (!ids.empty())
        UstawPojazd(ids.front());
}

void TRodzinaEksploatacji::UstawPojazd(std::int32_t id)
{
    Okno().UstawPojazd(id);
}

void TRodzinaEksploatacji::UstawOkres(const QDateTime &od, const QDateTime &do_)
{
    Okno().UstawOkres(velmo::fromQDateTime(od), velmo::fromQDateTime(do_));
}

void TRodzinaEksploatacji::UstawPrzelicz(bool przelicz)
{
    Okno().UstawPrzelicz(przelicz);
}

void TRodzinaEksploatacji::KasujZakonczono()
{
    Okno().KasujZakonczono();
}

// The computation and the addresses of positions (ready at once when the run started no lookup).
bool TRodzinaEksploatacji::Zakonczono() const
{
    const TOEV_RaportOgolny &o = Okno();
    return o.ZakonczonoObliczenia() && o.LokalizacjeGotowe();
}

void TRodzinaEksploatacji::Wyznacz()
{
    Okno().bWyznaczClick();
}

// One file per format; a file the type does not make is the caller's fault, never "no data".
WynikEksportu TRodzinaEksploatacji::ZapiszPDF(int nr, const QString &plik)
{
    if (nr != 0 || m_typ < 0)
        return WynikEksportu::Blad;
    return (Okno().*tabelaTypowEksploatacji()[std::size_t(m_typ)].pdf)(plik);
}

WynikEksportu TRodzinaEksploatacji::ZapiszCSV(int nr, const QString &plik)
{
    if (nr != 0 || m_typ < 0)
        return WynikEksportu::Blad;
    return (Okno().*tabelaTypowEksploatacji()[std::size_t(m_typ)].csv)(plik);
}

// The operation report counts its copies only; a file of the program folder that did not reach
// the definition folder is a copy that failed.
bool TRodzinaEksploatacji::KopiujOpcje(const QString &folder)
{
    EV_ROgol_Szablony::ZapiszUstawieniaDoFolderu(folder);
    for (const char *plik : EV_ROgol_Szablony::PlikiUstawien())
        if (QFile::exists(velmo::programPath(QLatin1String(plik)))
            && !QFile::exists(folder + QLatin1String(plik)))
            return false;
    return true;
}
