#include "tracking/SMW_Opcje.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/output/RecordFiles.h"

#include <QtEndian>

namespace {

bool zapisz(const QString &nazwa, const QByteArray &b)
{
    QString blad;
    if (velmo::writeRecordFile(velmo::programPath(nazwa), b, &blad))
        return true;
    TraceBledow(QStringLiteral("%1: %2").arg(nazwa, blad));
    velmo::ui().beep();
    return false;
}

} // namespace

QByteArray TRekSMW::Obraz() const
{
    QByteArray b(kRozmiar, '\0');
    char *p = b.data();
    qToLittleEndian<qint32>(CzasWaznosciRQ, p);
    qToLittleEndian<qint32>(WyswTlo, p + 4);
    qToLittleEndian<qint32>(WyswNapis, p + 8);
    qToLittleEndian<qint32>(WybrTlo, p + 12);
    qToLittleEndian<qint32>(WybrNapis, p + 16);
    b[20] = char(CzasPracy24h ? 1 : 0);
    b[21] = char(LicznikKm ? 1 : 0);
    b[22] = char(Wolne[0]);
    b[23] = char(Wolne[1]);
    return b;
}

TRekSMW TRekSMW::Wczytaj()
{
    QByteArray b;
    TRekSMW r;
    if (!velmo::readRecordFile(velmo::programPath(QStringLiteral("SMW.bic")), kRozmiar, b))
        return r;
    const char *p = b.constData();
    r.CzasWaznosciRQ = qFromLittleEndian<qint32>(p);
    r.WyswTlo = qFromLittleEndian<qint32>(p + 4);
    r.WyswNapis = qFromLittleEndian<qint32>(p + 8);
    r.WybrTlo = qFromLittleEndian<qint32>(p + 12);
    r.WybrNapis = qFromLittleEndian<qint32>(p + 16);
    r.CzasPracy24h = b[20] != 0;
    r.LicznikKm = b[21] != 0;
    r.Wolne = {std::uint8_t(b[22]), std::uint8_t(b[23])};
    return r;
}

bool TRekSMW::Zapisz() const
{
    return zapisz(QStringLiteral("SMW.bic"), Obraz());
}

TRekOpcjeMapySMW::TRekOpcjeMapySMW()
{
    OpcjeWOknie[6] = OpcjeWOknie[11] = OpcjeWOknie[12] = true;
}

QByteArray TRekOpcjeMapySMW::Obraz() const
{
    QByteArray b(kRozmiar, '\0');
    const bool f[] = {Obszary, Stale, Strefy, DanePojazdow, NazwyObszarow, DaneRQ, Notatki, DaneTacho,
                      Rejestracja};
    for (int i = 0; i < 9; ++i)
        b[i] = char(f[i] ? 1 : 0);
    const QByteArray skala = velmo::toCp1250(OdSkali).left(20);
    b[9] = char(skala.size());
    for (int i = 0; i < skala.size(); ++i)
        b[10 + i] = skala[i];
    b[30] = char(DrogiPlatne ? 1 : 0);
    b[31] = char(Korytarze ? 1 : 0);
    for (int i = 0; i < 21; ++i)
        b[32 + i] = char(OpcjeWOknie[std::size_t(i)] ? 1 : 0);
    for (int i = 0; i < 20; ++i)
        b[53 + i] = char(Kolumny[std::size_t(i)] ? 1 : 0);
    return b;
}

TRekOpcjeMapySMW TRekOpcjeMapySMW::ZObrazu(const QByteArray &b)
{
    TRekOpcjeMapySMW r;
    if (b.size() < kRozmiar)
        return r;
    bool *f[] = {&r.Obszary, &r.Stale, &r.Strefy, &r.DanePojazdow, &r.NazwyObszarow, &r.DaneRQ,
                 &r.Notatki, &r.DaneTacho, &r.Rejestracja};
    for (int i = 0; i < 9; ++i)
        *f[i] = b[i] != 0;
    // a damaged length byte reads no further than the field's 20 characters
    const int n = std::min(20, int(std::uint8_t(b[9])));
    r.OdSkali = velmo::fromCp1250(b.mid(10, n));
    r.DrogiPlatne = b[30] != 0;
    r.Korytarze = b[31] != 0;
    for (int i = 0; i < 21; ++i)
        r.OpcjeWOknie[std::size_t(i)] = b[32 + i] != 0;
    for (int i = 0; i < 20; ++i)
        r.Kolumny[std::size_t(i)] = b[53 + i] != 0;
    return r;
}

TRekOpcjeMapySMW TRekOpcjeMapySMW::Wczytaj()
{
    QByteArray b;
    if (!velmo::readRecordFile(velmo::programPath(QStringLiteral("opcjeekrsledzmapawew.bic")),
                               kRozmiar, b))
        return {};
    return ZObrazu(b);
}

bool TRekOpcjeMapySMW::Zapisz() const
{
    return zapisz(QStringLiteral("opcjeekrsledzmapawew.bic"), Obraz());
}
