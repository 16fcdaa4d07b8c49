/*
 * Holds the panel's display rules as plain functions, plus the reading and writing of its window
 * size. The functions keep no state: the lookup counter and the text measure come from the caller.
 * CzytajRozmiar and ZapiszRozmiar share one file and must agree on its form, width on the first
 * line and height on the second.
 */
#include "messaging/KomSMS_Pomoce.h"

#include "core/Logi.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "platform/ZapisPliku.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace KomSMS {

int PozostaleZnaki(int dlugosc)
{
    return std::max(0, kMaxZnakow - dlugosc);
}

QStringList DzielNaLinie(const QString &tekst, int szerokoscKolumny,
                         const std::function<int(const QString &)> &szerokosc)
{
    QStringList linie;
    QString biezaca;
    for (const QChar c : tekst) {
        biezaca += c;
        // With characters 10 wide and a column of 60 the limit is 50, so a line closes with its
        // sixth character. After the third line the rest of the text is dropped.
        if (szerokosc(biezaca) > szerokoscKolumny - 10) {
            linie.append(biezaca);
            biezaca.clear();
            if (linie.size() == 3)
                return linie;
        }
    }
    if (!biezaca.isEmpty())
        linie.append(biezaca);
    return linie;
}

// Started at 5, the counter shows three, two and one dots on successive ticks, and the fourth tick
// asks for the lookup. Setting it to 5 again meanwhile restarts the wait, so typing does not cause
// a lookup per character.
bool KrokNumeru(int &licznik, QString &etykieta)
{
    if (licznik <= 0)
        return false;
    --licznik;
    switch (licznik) {
    case 4:
        etykieta = QStringLiteral(". . .");
        return false;
    case 3:
        etykieta = QStringLiteral(". .");
        return false;
    case 2:
        etykieta = QStringLiteral(".");
        return false;
    case 1:
        etykieta.clear();
        licznik = 0;
        return true;
    default:
        return false;
    }
}

QString TekstGPS(double szerokosc, double dlugosc)
{
    if (szerokosc == 0 || dlugosc == 0)
        return {};
    // QString::number uses a point whatever the locale, so the comma can only be the separator;
    // 52.25 and 21 give "52.25,21".
    return QString::number(szerokosc, 'g', 15) + QLatin1Char(',')
           + QString::number(dlugosc, 'g', 15);
}

QString WstawKodCentralki(const QString &tekst, const QString &kod)
{
    // The check also ensures that indexOf below finds a "#". With code "X", "AB#1#2#" becomes
    // "X#1#2#".
    if (tekst.count(QLatin1Char('#')) < 3)
        return tekst;
    return kod + tekst.mid(tekst.indexOf(QLatin1Char('#')));
}

QString PlikRozmiaru()
{
    return velmo::programPath(QStringLiteral("KomSMSRozm.cfg"));
}

QSize CzytajRozmiar(const QSize &ekran, bool *blad)
{
    if (blad)
        *blad = false;
    QFile f(PlikRozmiaru());
    // No file yet is an ordinary state, not an error, so blad stays false.
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly)) {
        if (blad)
            *blad = true;
        return {};
    }
    const QList<QByteArray> lines = velmo::splitLines(f.read(64));
    bool okW = false, okH = false;
    const int w = lines.size() > 0 ? lines[0].trimmed().toInt(&okW) : 0;
    const int h = lines.size() > 1 ? lines[1].trimmed().toInt(&okH) : 0;
    if (!okW || !okH) {
        if (blad)
            *blad = true;
        return {};
    }
    // A size that reads but does not fit, say after a change to a smaller screen, is dropped
    // without setting blad.
    if (w <= 0 || h <= 0 || w > ekran.width() || h > ekran.height())
        return {};
    return {w, h};
}

bool ZapiszRozmiar(const QSize &rozmiar)
{
    // QSaveFile writes to a temporary file, so the old size stays in place until the new one is
    // committed.
    QSaveFile f(PlikRozmiaru());
    if (!f.open(QIODevice::WriteOnly)) {
        TraceBledow(QStringLiteral("KomSMSRozm.cfg: %1").arg(f.errorString()));
        return false;
    }
    f.write(QByteArray::number(rozmiar.width()) + "\r\n" + QByteArray::number(rozmiar.height())
            + "\r\n");
    if (!velmo::zatwierdzPlik(f)) {
        TraceBledow(QStringLiteral("KomSMSRozm.cfg: %1").arg(f.errorString()));
        return false;
    }
    return true;
}

} // namespace KomSMS
