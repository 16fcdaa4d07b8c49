/*
 * Moves the summary's options between their file, a 40-byte record and the controls of the option
 * window. Reading is lenient: RekordZPliku leaves 0 in whatever the file does not supply.
 * FarmSummaryOptions joins that record with a second file holding minimum stays by field. Wczytaj
 * should come before Zapisz, because it fills the list that Zapisz writes back and its outcome
 * decides whether that file may be rewritten. Zapisz builds its record from the form, not from
 * Rekord.
 */
#include "agriculture/Qarn_EV_RolnZestawienieOpcje.h"

#include "agriculture/CenyPaliwaRolniczeLogika.h"
#include "agriculture/Qarn_EV_ROgol_Opcje.h"
#include "core/Numbers.h"
#include "reporting/output/RecordFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

// Ties a control to its byte in the record. PokazOpcje and RekordZFormularza walk the same table,
// so a switch added there works in both directions. The three price bytes are left out because
// their radio buttons depend on each other.
struct ZestOpcjePrzelacznik
{
    const char *kontrolka;
    int offset;
};

// The boxes of the record, by control name.
const ZestOpcjePrzelacznik kZestOpcjePrzelaczniki[] = {
        {"cbNieUwzgledniajSkokowLPal", TRekOpcjeZestawienia::NieUwzgledniajSkokowLPal},
        {"cbMinTObs1", TRekOpcjeZestawienia::MinTObs1},
        {"cbUwzgledniajZeroweDystanse", TRekOpcjeZestawienia::UwzgledniajZeroweDystanse},
        {"cbNiezdefiniowaneWejscia", TRekOpcjeZestawienia::NiezdefiniowaneWejscia},
        {"cbSymboleJednostek", TRekOpcjeZestawienia::SymboleJednostek},
        {"cbRozwijanieWierszy", TRekOpcjeZestawienia::RozwijanieWierszy},
        {"cbSeparatorDziesietny", TRekOpcjeZestawienia::SeparatorDziesietny},
};

bool zestOpcjeFolderPliku(const QString &sciezka)
{
    // mkpath also returns true when the folder already exists.
    return QDir().mkpath(QFileInfo(sciezka).absolutePath());
}

} // namespace

double TRekOpcjeZestawienia::sredniaCena() const
{
    // The eight bytes are read as a little-endian integer and then copied into the double, so the
    // value is the same on hosts of either byte order.
    const quint64 bits = qFromLittleEndian<quint64>(m_obraz.data() + SredniaCena);
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

void TRekOpcjeZestawienia::ustawSredniaCene(double cena)
{
    quint64 bits = 0;
    std::memcpy(&bits, &cena, sizeof bits);
    qToLittleEndian<quint64>(bits, m_obraz.data() + SredniaCena);
}

TRekOpcjeZestawienia::ZrodloCeny TRekOpcjeZestawienia::zrodloCeny() const
{
    // PokazOpcje gives these bytes the same rank by the opposite means, testing the strongest one
    // last, so a change of order has to be made in both places.
    if (przelacznik(FVATTankowan))
        return ZrodloCeny::Faktury;
    if (przelacznik(DokladnaCenaPaliwa))
        return ZrodloCeny::Dokladna;
    if (przelacznik(SredniaCenaPaliwa))
        return ZrodloCeny::Srednia;
    return ZrodloCeny::Brak;
}

namespace Qarn_EV_RolnZestawienieOpcje {

TRekOpcjeZestawienia RekordZPliku(const QString &sciezka)
{
    TRekOpcjeZestawienia r;
    if (sciezka.isEmpty())
        return r;
    QFile f(sciezka);
    // The size is checked before reading so that a large file is not loaded, and again on the
    // bytes read, since the file can change in between.
    if (!f.exists() || f.size() <= 0 || f.size() > TRekOpcjeZestawienia::kRozmiar
        || !f.open(QIODevice::ReadOnly))
        return r;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError || bytes.isEmpty()
        || bytes.size() > TRekOpcjeZestawienia::kRozmiar)
        return r;
    // A file of 20 bytes fills offsets 0 to 19 and leaves the average price at offset 24 at 0.
    for (int i = 0; i < bytes.size(); ++i)
        r.ustawBajt(i, static_cast<std::uint8_t>(bytes.at(i)));
    return r;
}

velmo::OptionForm PokazOpcje(const TRekOpcjeZestawienia &rekord)
{
    using R = TRekOpcjeZestawienia;
    velmo::OptionForm f;
    for (const ZestOpcjePrzelacznik &p : kZestOpcjePrzelaczniki)
        f.przelaczniki.insert(QString::fromLatin1(p.kontrolka), rekord.przelacznik(p.offset));
    f.teksty.insert(QStringLiteral("eMinCzasOpuszczenia"),
                    QString::number(rekord.liczba(R::MinCzasOpuszczenia)));
    f.teksty.insert(QStringLiteral("eSredniaCenaPaliwa"),
                    TRoln_BazaCenPaliwaLogika::TekstCeny(rekord.sredniaCena()));
    // radio buttons of one group set one after the other: the last one set wins
    const bool srednia = rekord.przelacznik(R::SredniaCenaPaliwa)
                         || !rekord.przelacznik(R::DokladnaCenaPaliwa);
    QString wybrany;
    if (srednia)
        wybrany = QStringLiteral("rbSredniaCenaPaliwa");
    if (rekord.przelacznik(R::DokladnaCenaPaliwa))
        wybrany = QStringLiteral("rbDokladnaCenaPaliwa");
    // With only the FVATTankowan byte set, srednia is true and the average button is chosen first;
    // this last test then replaces it with the invoice button.
    if (rekord.przelacznik(R::FVATTankowan))
        wybrany = QStringLiteral("rbFVATTankowan");
    for (const char *n : {"rbSredniaCenaPaliwa", "rbDokladnaCenaPaliwa", "rbFVATTankowan"})
        f.przelaczniki.insert(QString::fromLatin1(n), wybrany == QLatin1String(n));
    return f;
}

TRekOpcjeZestawienia RekordZFormularza(const velmo::OptionForm &formularz)
{
    using R = TRekOpcjeZestawienia;
    R r;
    for (const ZestOpcjePrzelacznik &p : kZestOpcjePrzelaczniki)
        r.ustawPrzelacznik(p.offset, formularz.przelacznik(QString::fromLatin1(p.kontrolka)));
    r.ustawLiczbe(R::MinCzasOpuszczenia,
                  velmo::strToIntDef(
                          QStringView(formularz.tekst(QStringLiteral("eMinCzasOpuszczenia")))
                                  .trimmed(),
                          0));
    r.ustawSredniaCene(TRoln_BazaCenPaliwaLogika::CenaZTekstu(
            formularz.tekst(QStringLiteral("eSredniaCenaPaliwa"))));
    // With no radio button on, all three bytes are 0 and zrodloCeny returns Brak.
    r.ustawPrzelacznik(R::FVATTankowan, formularz.przelacznik(QStringLiteral("rbFVATTankowan")));
    r.ustawPrzelacznik(R::SredniaCenaPaliwa,
                       formularz.przelacznik(QStringLiteral("rbSredniaCenaPaliwa")));
    r.ustawPrzelacznik(R::DokladnaCenaPaliwa,
                       formularz.przelacznik(QStringLiteral("rbDokladnaCenaPaliwa")));
    return r;
}

} // namespace Qarn_EV_RolnZestawienieOpcje

namespace velmo {

FarmSummaryOptions::FarmSummaryOptions()
{
    MinCzasy.buduj();
}

void FarmSummaryOptions::Wczytaj()
{
    Rekord = Qarn_EV_RolnZestawienieOpcje::RekordZPliku(PlikOpcji);
    MinCzasyWczytane = Qarn_EV_ROgol_Opcje::CzytajMinCzasy(PlikObszarow, MinCzasy);
}

bool FarmSummaryOptions::Zapisz(const OptionForm &formularz)
{
    // The order of the tests matters: after a failed load ZapiszMinCzasy is not called at all.
    const bool minOk = MinCzasyWczytane && !PlikObszarow.isEmpty()
                       && Qarn_EV_ROgol_Opcje::ZapiszMinCzasy(PlikObszarow, MinCzasy);
    const TRekOpcjeZestawienia r = Qarn_EV_RolnZestawienieOpcje::RekordZFormularza(formularz);
    // Tried whatever minOk says, so a false result can still mean that the record was written. The
    // folder is created before the file.
    const bool recOk = !PlikOpcji.isEmpty() && zestOpcjeFolderPliku(PlikOpcji)
                       && writeRecordFile(PlikOpcji, r.bajty());
    return minOk && recOk;
}

std::int32_t FarmSummaryOptions::MinimalnyCzasPobytu(std::int32_t idObszaru) const
{
    const TRekMinCzasObszaru *e = Robocze::IndeksSzukaj(MinCzasy.indeks(), idObszaru);
    return e ? e->Minuty : 0;
}

} // namespace velmo
