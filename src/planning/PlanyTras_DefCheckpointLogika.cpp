/*
 * Holds the state of the dialog that defines one checkpoint and converts it to and from the stored
 * record. A caller fills the description lists, loads a checkpoint or presets fields, lets the
 * user edit, and after Ok has set Zatwierdzono takes the record with PobierzCheckpoint. In the
 * record -1 stands for a missing arrival or departure, while the dialog keeps an empty optional
 * and a point kind. With BezCzasow set, the time fields are neither read, written nor checked.
 */
#include "planning/PlanyTras_DefCheckpointLogika.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "core/RoboczePliki.h"
#include "events/CacheDanychB.h"
#include "platform/UiServices.h"

#include <QFile>

namespace {

// a number box: 0 when it does not read
std::int32_t liczba(const QString &text)
{
    return velmo::parseInt32(QStringView(text).trimmed()).value_or(0);
}

} // namespace

QString TPlanyTras_DefCheckpointLogika::nazwa(std::int32_t id) const
{
    // A supplied lookup replaces the cache altogether; without either the name stays empty.
    if (nazwaObszaru)
        return nazwaObszaru(id);
    return OCacheDanychB ? OCacheDanychB->NazwaObszaruWgIdSrv(id) : QString();
}

void TPlanyTras_DefCheckpointLogika::DodajDoListyOpisow(QStringList &lista, const QString &linia)
{
    // upper-cased and compared as cp1250 bytes, the order the descriptions have in the file
    const QByteArray key = velmo::toCp1250(linia.toUpper());
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const QByteArray entry = velmo::toCp1250(lista[i].toUpper());
        if (entry == key)
            return;
        // The list must already be sorted: the first greater entry is the insertion point and also
        // proves that no equal entry follows.
        if (entry > key) {
            lista.insert(i, linia);
            return;
        }
    }
    lista.append(linia);
}

void TPlanyTras_DefCheckpointLogika::DodajDoHistorii(QStringList &historia, const QString &tekst)
{
    // The whole list is searched first because the order below is case-sensitive: "ABC" and "abc"
    // count as one text but may lie far apart in byte order.
    for (const QString &h : historia)
        if (h.compare(tekst, Qt::CaseInsensitive) == 0)
            return;
    const QByteArray key = velmo::toCp1250(tekst);
    for (qsizetype i = 0; i < historia.size(); ++i)
        if (velmo::toCp1250(historia[i]) > key) {
            historia.insert(i, tekst);
            return;
        }
    historia.append(tekst);
}

void TPlanyTras_DefCheckpointLogika::UstawListyOpisow(const QStringList &h1, const QStringList &h2,
                                                      const QStringList &h3)
{
    // Copies, so the lines of the file are offered in the boxes without entering the caller's
    // histories.
    Listy = {h1, h2, h3};
    QFile f(Robocze::KatalogProgramu() + QStringLiteral("PlanowanieTras.txt"));
    if (!f.exists())
        return;
    if (!f.open(QIODevice::ReadOnly)) {
        velmo::ui().beep();
        return;
    }
    while (!f.atEnd()) {
        QByteArray line = f.readLine();
        if (line.isEmpty() && f.error() != QFileDevice::NoError) {
            velmo::ui().beep(); // what was read so far stays offered
            return;
        }
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QString text = velmo::fromCp1250(line);
        for (QStringList &l : Listy)
            DodajDoListyOpisow(l, text);
    }
}

void TPlanyTras_DefCheckpointLogika::DopiszDoHistorii(QStringList &h1, QStringList &h2,
                                                      QStringList &h3) const
{
    DodajDoHistorii(h1, Opisy[0]);
    DodajDoHistorii(h2, Opisy[1]);
    DodajDoHistorii(h3, Opisy[2]);
}

void TPlanyTras_DefCheckpointLogika::UstawRodzajPunktu(int rodzaj)
{
    // Any value other than 0 and 1 gives the end point.
    RodzajPunktu = rodzaj == 0 ? Startowy : rodzaj == 1 ? Przelotowy : Koncowy;
}

void TPlanyTras_DefCheckpointLogika::WczytajCheckpoint(const TRekBXML_Checkpoint &c)
{
    IdObszaru = c.I_O;
    NazwaObszaru = nazwa(c.I_O);
    MaxDyst = QString::number(c.I_D);
    Opisy = {c.S_A, c.S_B, c.S_C};
    if (BezCzasow)
        return;
    Przyjazd = c.I_P == -1 ? std::nullopt : std::optional<int>(c.I_P);
    SpozP = QString::number(c.I_S);
    Wyjazd = c.I_K == -1 ? std::nullopt : std::optional<int>(c.I_K);
    SpozK = QString::number(c.I_Z);
    // No arrival makes a start point and no departure an end point; with both missing, the start
    // wins.
    RodzajPunktu = c.I_P == -1 ? Startowy : c.I_K == -1 ? Koncowy : Przelotowy;
}

TRekBXML_Checkpoint TPlanyTras_DefCheckpointLogika::PobierzCheckpoint() const
{
    TRekBXML_Checkpoint c;
    c.I_O = IdObszaru;
    if (!BezCzasow) {
        // The point kind outweighs a time left in the disabled box: a start point stores -1 even
        // if Przyjazd still has a value.
        c.I_P = RodzajPunktu == Startowy ? -1 : Przyjazd.value_or(0);
        c.I_S = liczba(SpozP);
        c.I_K = RodzajPunktu == Koncowy ? -1 : Wyjazd.value_or(0);
        c.I_Z = liczba(SpozK);
        // Arrival 23:50 is 1430 and departure 00:10 is 10, so the departure becomes 1450. Equal
        // times stay as they are, and the -1 of an end point is left out.
        if (c.I_K != -1 && c.I_K < c.I_P)
            c.I_K += 1440; // the departure is on the next day
    }
    c.I_D = liczba(MaxDyst);
    c.S_A = Opisy[0].left(kOpis);
    c.S_B = Opisy[1].left(kOpis);
    c.S_C = Opisy[2].left(kOpis);
    return c;
}

void TPlanyTras_DefCheckpointLogika::WybranoObszar(std::int32_t idSerwera)
{
    if (idSerwera <= 0)
        return;
    IdObszaru = idSerwera;
    NazwaObszaru = nazwa(idSerwera);
}

bool TPlanyTras_DefCheckpointLogika::Ok()
{
    auto refuse = [] {
        velmo::ui().showMessage(kBrakParametrow, QStringLiteral("Uwaga"));
        return false;
    };
    if (IdObszaru < 0)
        return refuse();
    if (!BezCzasow) {
        // A transit point with a blank departure leaves at its arrival time; the editor's grid
        // shows such equal times as "Brak ograniczenia".
        if (RodzajPunktu == Przelotowy && !Wyjazd)
            Wyjazd = Przyjazd;
        // A start point needs a departure, an end point an arrival and a transit point both.
        if (!((RodzajPunktu == Startowy || Przyjazd) && (RodzajPunktu == Koncowy || Wyjazd)))
            return refuse();
    }
    Zatwierdzono = true;
    return true;
}
