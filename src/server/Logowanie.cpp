#include "server/Logowanie.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/TextLines.h"
#include "core/Version.h"
#include "platform/InstallationId.h"
#include "platform/ProgramFolder.h"
#include "platform/ZapisPliku.h"
#include "server/WywolanieGUI.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <mutex>

namespace Logowanie {

namespace {

std::optional<QByteArray> tag(const QByteArray &text, QByteArrayView name)
{
    QByteArray v;
    if (!ObslXML::WartoscZnacznika(text, name, v))
        return std::nullopt;
    return v;
}

// An integer tag: unchanged when missing, the default when unreadable.
template <class Target>
void readInt(const QByteArray &text, QByteArrayView name, std::int32_t unreadable, Target &&store)
{
    if (const auto v = tag(text, name))
        store(velmo::strToIntDef(QByteArrayView(*v), unreadable));
}

QList<QByteArray> readLines(const QString &path, bool *ok = nullptr)
{
    QFile f(path);
    if (!f.exists()) {
        if (ok)
            *ok = true;
        return {};
    }
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    return velmo::splitLines(f.readAll());
}

bool writeLines(const QString &path, const QList<QByteArray> &lines)
{
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(velmo::joinLinesCrLf(lines)) >= 0 && velmo::zatwierdzPlik(f);
}

} // namespace

QByteArray TekstZadania(QByteArrayView login, QByteArrayView password, QByteArrayView installationId,
                        qint64 lastChange)
{
    QByteArray t;
    ObslXML::DodajLinie(t, ObslXML::LiniaZnacznika(0, "ROZKAZ", "Logowanie"));
    ObslXML::DodajLinie(t, ObslXML::LiniaZnacznika(1, "LOGIN", login));
    ObslXML::DodajLinie(t, ObslXML::LiniaZnacznika(1, "HASLO", password));
    ObslXML::DodajLinie(t, QByteArray(" " + ObslXML::LiniaZnacznika(0, "UNIK", installationId)));
    ObslXML::DodajLinie(t, QByteArray("  " + ObslXML::LiniaZnacznika(0, "LSTZNEV", QByteArray::number(lastChange))));
    ObslXML::DodajLinie(t, QByteArray("  " + ObslXML::LiniaZnacznika(0, "VR", velmo::kWersja.toLatin1())));
    return t;
}

qint64 OstatniaZmiana()
{
    const QList<QByteArray> lines = readLines(velmo::programPath(QStringLiteral("ZNEV_mx.txt")));
    if (lines.isEmpty())
        return 0;
    return velmo::parseInt64(QByteArrayView(lines.first())).value_or(0);
}

void CzytajOdpowiedz(TODostepXML &dx, const QByteArray &answer)
{
    if (const auto v = tag(answer, "IDSESJI"))
        dx.UstawIdSesji(*v);
    readInt(answer, "OKRESODSW", 60, [&](int v) { dx.OkresOdswiezania = v; });
    if (const auto v = tag(answer, "INFOTXT"))
        dx.InfoTekst = velmo::fromCp1250(v->left(100));
    if (const auto v = tag(answer, "NAZWAKLIENTA"))
        dx.NazwaKlienta = velmo::fromCp1250(*v);
    Toglowny *g = oglowny;
    if (g) {
        readInt(answer, "ZEZW", -1, [&](int v) { g->ZEZW = v; });
        readInt(answer, "BFU1", -1, [&](int v) { g->BFU1 = v; });
        readInt(answer, "BFU2", -1, [&](int v) { g->BFU2 = v; });
        readInt(answer, "BFU3", -1, [&](int v) { g->BFU3 = v; });
        readInt(answer, "BFU4", -1, [&](int v) { g->BFU4 = v; });
        readInt(answer, "TL", 0, [&](int v) { g->TL = v; });
        readInt(answer, "DCM", 0, [&](int v) { glowny::DCM = v; });
        if (const auto v = tag(answer, "TOD"))
            g->TOD = Robocze::TekstXMLNaDataCzas(*v);
        if (const auto v = tag(answer, "TDO"))
            g->TDO = Robocze::TekstXMLNaDataCzas(*v);
        readInt(answer, "MDW", 0, [&](int v) { g->MDW = v; });
        readInt(answer, "PPI", 0, [&](int v) { g->PPI = v; });
    }
    glowny::PoLogowaniu = true;
    if (g) {
        readInt(answer, "VerBinXML", 0, [&](int v) { g->VerBinXML = v; });
        readInt(answer, "DaneRAW", 0, [&](int v) { g->DaneRAW = v; });
        readInt(answer, "IDK", 0, [&](int v) { g->IDK = v; });
    }
    const QList<QByteArray> lines = velmo::splitLines(answer);
    ObsluzZmianyZdarzen(lines, velmo::now());
    if (g) {
        g->ListaK3.clear();
        for (const QByteArray &line : lines) {
            QByteArray name, value;
            if (ObslXML::RozbierzLinie(line, name, value) && name == "K3")
                g->ListaK3.append(velmo::fromCp1250(value));
        }
    }
}

namespace {
std::mutex g_usuwanieMutex;
UsuwanieDniCache g_usuwanie;

UsuwanieDniCache usuwanie()
{
    std::lock_guard lock(g_usuwanieMutex);
    return g_usuwanie;
}
} // namespace

void ustawUsuwanieDniCache(UsuwanieDniCache usun)
{
    std::lock_guard lock(g_usuwanieMutex);
    g_usuwanie = std::move(usun);
}

void ObsluzZmianyZdarzen(const QList<QByteArray> &lines, TDateTime now)
{
    const UsuwanieDniCache usunDni = usuwanie();
    const QString zkPath = velmo::programPath(QStringLiteral("ZNEV_zk.txt"));
    bool ok = true;
    QList<QByteArray> handled = readLines(zkPath, &ok);
    if (!ok)
        return; // an unreadable list: change nothing rather than forget what was handled
    qint64 max = 0;
    const std::int64_t today = velmo::dayNumber(now);
    int start = 0, closing = 0;
    QList<QByteArray> block;
    while (start < lines.size() && ObslXML::NastepnyBlok(lines, "Z", block, start, closing)) {
        start = closing + 1;
        qint64 id = -1, sn = -1, dod = -1;
        for (const QByteArray &line : block) {
            QByteArray name, value;
            if (!ObslXML::RozbierzLinie(line, name, value))
                continue;
            const qint64 v = velmo::parseInt64(QByteArrayView(value)).value_or(-1);
            if (name == "ID")
                id = v;
            else if (name == "SNP")
                sn = v;
            else if (name == "DOD")
                dod = v;
        }
        if (dod == 0)
            dod = velmo::dayNumber(now - 32);
        if (id < 0 || sn < 0 || dod < 0)
            continue;
        max = std::max(max, id);
        if (handled.contains(QByteArray::number(id)))
            continue;
        if (usunDni)
            usunDni(static_cast<std::int32_t>(sn), dod, today + 1);
    }
    if (max > 0) {
        writeLines(velmo::programPath(QStringLiteral("ZNEV_mx.txt")), {QByteArray::number(max)});
        handled.erase(std::remove_if(handled.begin(), handled.end(),
                                     [max](const QByteArray &l) {
                                         return velmo::parseInt64(QByteArrayView(l)).value_or(0) <= max;
                                     }),
                      handled.end());
    }
    if (handled.size() > 200)
        handled = handled.mid(handled.size() - 200);
    if (max > 0 || QFile::exists(zkPath))
        writeLines(zkPath, handled);
}

int Zaloguj(TODostepXML &dx, TPolaczenie connection, int licznikStartowy)
{
    return ZalogujPrzez(dx, [&](const QByteArray &request) {
        return dx.WyslijNaPolaczeniu(connection, dx.AdresXML(), request, licznikStartowy);
    });
}

int ZalogujPrzez(TODostepXML &dx, const PostLogowania &post)
{
    if (dx.BlokadaLogowania.load() >= 1) {
        dx.UstawIdSesji({});
        return StatusXML::BrakLogowania;
    }
    QByteArray login, password;
    if (!ObslXML::RozbierzLoginHaslo(dx.KodDostepu(), login, password)) {
        dx.BlokadaLogowania = TODostepXML::kBlokadaLogowaniaSekund;
        dx.UstawIdSesji({});
        return StatusXML::BrakLogowania;
    }
    dx.UstawIdSesji({});
    try {
        const QByteArray request = TekstZadania(login, password, velmo::installationId(), OstatniaZmiana());
        const TWynikWyslania w = post(request);
        if (!w.wyslane)
            return StatusXML::WyjatekLogowania;
        if (w.status == StatusXML::Przerwane)
            return StatusXML::LogowaniePoPrzerwaniu;
        if (w.status == StatusXML::OK && !w.odpowiedz.isEmpty()) {
            // the answer also sets the global state, which only the GUI thread touches
            velmo::runOnThreadOf(&dx, [&] { CzytajOdpowiedz(dx, w.odpowiedz); });
        }
        return w.status;
    } catch (...) {
        return StatusXML::WyjatekLogowania;
    }
}

} // namespace Logowanie
