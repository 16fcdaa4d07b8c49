/*
 * Keeps the column order of a report grid and draws its wrapped texts. Kolumny holds each column
 * at its real index, Kolejnosc lists those indices in display order, and pozycjaWidocznej turns a
 * visible position into a place in that list for both lookups and moves. WczytajKolejnosc sizes
 * its read by the columns already added, so it belongs after the DodajKolumne calls.
 * WysokoscTekstu and RysujTekstZawiniety both break lines through ZawinTekst at the same width,
 * which makes the measured row height match the drawn text.
 */
#include "reporting/output/Pomocnicze.h"

#include "core/Logi.h"
#include "platform/ProgramFolder.h"
#include "reporting/output/RecordFiles.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QtEndian>

void TReportColumns::DodajKolumne(const QString &nazwa, bool widoczna)
{
    TColumnInfo c;
    c.Nazwa = nazwa;
    c.Widoczna = widoczna ? 1 : 0;
    c.Sortowanie = 1;
    Kolumny.push_back(c);
    // The new column goes last in the display order. With its own index appended here (2 for the
    // third column), Kolejnosc stays a permutation of the real indices.
    Kolejnosc.push_back(static_cast<std::int32_t>(Kolumny.size() - 1));
}

int TReportColumns::LiczbaWidocznych() const
{
    int n = 0;
    for (const TColumnInfo &c : Kolumny)
        n += c.Widoczna == 1 ? 1 : 0;
    return n;
}

// Walks the display order and counts visible entries until n of them have been passed. With
// Kolejnosc {2, 0, 1} and column 0 hidden, n = 0 gives place 0 and n = 1 gives place 2.
int TReportColumns::pozycjaWidocznej(int n) const
{
    if (n < 0)
        return -1;
    int count = 0;
    for (size_t i = 0; i < Kolejnosc.size(); ++i) {
        const std::int32_t real = Kolejnosc[i];
        // Kolejnosc is a public member, so an index outside Kolumny is skipped here instead of
        // being used as a subscript.
        if (real < 0 || real >= LiczbaKolumn() || Kolumny[size_t(real)].Widoczna == 0)
            continue;
        if (++count > n)
            return static_cast<int>(i);
    }
    return -1;
}

int TReportColumns::KolumnaRzeczywista(int n) const
{
    const int p = pozycjaWidocznej(n);
    return p < 0 ? -1 : Kolejnosc[size_t(p)];
}

bool TReportColumns::KierunekSortowania(int real) const
{
    return real >= 0 && real < LiczbaKolumn() && Kolumny[size_t(real)].Sortowanie != 0;
}

void TReportColumns::UstawKierunekSortowania(int real, bool value)
{
    if (real >= 0 && real < LiczbaKolumn())
        Kolumny[size_t(real)].Sortowanie = value ? 1 : 0;
}

bool TReportColumns::Widoczna(int real) const
{
    return real >= 0 && real < LiczbaKolumn() && Kolumny[size_t(real)].Widoczna == 1;
}

void TReportColumns::UstawWidocznosc(int real, bool value)
{
    if (real >= 0 && real < LiczbaKolumn())
        Kolumny[size_t(real)].Widoczna = value ? 1 : 0;
}

bool TReportColumns::PrzesunKolumne(int z, int na)
{
    // Both places are looked up before the list changes, because the erase below shifts the
    // entries behind it.
    const int from = pozycjaWidocznej(z);
    const int to = pozycjaWidocznej(na);
    if (from < 0 || to < 0)
        return false;
    const std::int32_t moved = Kolejnosc[size_t(from)];
    Kolejnosc.erase(Kolejnosc.begin() + from);
    // The target place is used as it was before the erase, so the entry ends exactly there: in {0,
    // 1, 2, 3}, moving 0 to 2 gives {1, 2, 0, 3}, and moving 3 to 1 gives {0, 3, 1, 2}.
    Kolejnosc.insert(Kolejnosc.begin() + to, moved);
    return true;
}

bool TReportColumns::WczytajKolejnosc()
{
    if (PlikKolejnosci.isEmpty())
        return false;
    QFile f(velmo::programPath(PlikKolejnosci));
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.read(qint64(Kolejnosc.size()) * 4);
    // Works on a copy, so a rejected file leaves Kolejnosc untouched.
    std::vector<std::int32_t> order = Kolejnosc;
    // Division drops an incomplete last record: 10 bytes give 2 entries.
    const size_t records = std::min(order.size(), size_t(bytes.size() / 4));
    for (size_t i = 0; i < records; ++i)
        order[i] = qFromLittleEndian<std::int32_t>(bytes.constData() + 4 * i);
    // taken only as a permutation: an index out of range or a repeat would hide or double columns
    std::vector<bool> seen(order.size(), false);
    // The mixed result is checked, not just the file's part. With the order {0, 1, 2, 3}, a file
    // of {1, 0} gives {1, 0, 2, 3} and is taken; {3, 1} gives {3, 1, 2, 3} and is refused for the
    // second 3.
    for (std::int32_t real : order) {
        if (real < 0 || size_t(real) >= order.size() || seen[size_t(real)]) {
            TraceBledow(QStringLiteral("Plik kolejności kolumn %1 pominięty: nieprawidłowa "
                                       "kolejność")
                                .arg(PlikKolejnosci));
            return false;
        }
        seen[size_t(real)] = true;
    }
    Kolejnosc = std::move(order);
    return true;
}

bool TReportColumns::ZapiszKolejnosc() const
{
    if (PlikKolejnosci.isEmpty())
        return true;
    QByteArray bytes(qsizetype(Kolejnosc.size()) * 4, '\0');
    for (size_t i = 0; i < Kolejnosc.size(); ++i)
        qToLittleEndian<std::int32_t>(Kolejnosc[i], bytes.data() + 4 * i);
    QString error;
    const QString path = velmo::programPath(PlikKolejnosci);
    if (velmo::writeRecordFile(path, bytes, &error))
        return true;
    TraceBledow(
            QStringLiteral("Nie udało się zapisać kolejności kolumn (%1): %2").arg(path, error));
    return false;
}

namespace pomocnicze {

TStringArray PodzielTekst(QChar separator, const QString &text)
{
    return text.split(separator, Qt::KeepEmptyParts);
}

// Fills lines greedily, word by word. A single word wider than the width is not cut and gets a
// line of its own. Double blanks yield an empty word, so "a  b" keeps both blanks when it fits on
// one line.
QStringList ZawinTekst(const QFontMetrics &fm, const QString &text, int width)
{
    QStringList lines;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return lines;
    const TStringArray words = PodzielTekst(QLatin1Char(' '), t);
    QString line = words.front();
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString joined = line + QLatin1Char(' ') + words[i];
        if (fm.horizontalAdvance(joined) <= width) {
            line = joined;
        } else {
            lines.push_back(line);
            line = words[i];
        }
    }
    lines.push_back(line);
    return lines;
}

int WysokoscTekstu(const QFontMetrics &fm, const QString &text, int width)
{
    const QStringList lines = ZawinTekst(fm, text, width - 10);
    // Without this return, a blank text would count as minus one line in the formula below.
    if (lines.isEmpty())
        return 0;
    // Three lines at a font height of 15 give 2 x 15 + 24 = 54.
    return int(lines.size() - 1) * fm.height() + 24;
}

void RysujNaglowek(QPainter &p, const QRect &cell, const QString &text)
{
    QFont font = p.font();
    const bool bold = font.bold();
    font.setBold(true);
    p.setFont(font);
    // Taken after the bold font is set, so the centring uses the bold width.
    const QFontMetrics fm = p.fontMetrics();
    const int x = cell.left() + (cell.width() - fm.horizontalAdvance(text)) / 2;
    // drawText places the baseline at the point, hence the ascent added to the top.
    p.drawText(QPoint(x, cell.top() + 5 + fm.ascent()), text);
    font.setBold(bold);
    p.setFont(font);
}

void RysujTekstZawiniety(QPainter &p, const QRect &cell, const QString &text)
{
    const QFontMetrics fm = p.fontMetrics();
    int y = cell.top() + 5;
    for (const QString &line : ZawinTekst(fm, text, cell.width() - 10)) {
        p.drawText(QPoint(cell.left() + 5, y + fm.ascent()), line);
        y += fm.height();
    }
}

} // namespace pomocnicze
