#include "maps/KafleStron.h"

#include <QFile>

#include <algorithm>

namespace {
TKafleStron *g_kafleStron = nullptr;
// a tile file is at most this large (the loader writes none larger)
constexpr qint64 kMaksKafla = 1 << 20;
} // namespace

TKafleStron *KafleStron()
{
    return g_kafleStron;
}
void UstawKafleStron(TKafleStron *k)
{
    g_kafleStron = k;
}

TKafleStron::TKafleStron(TOMC2_GetTiled &ladowacz, QObject *parent)
    : QObject(parent)
    , m_ladowacz(&ladowacz)
    , m_folder(ladowacz.Folder())
{
    m_zegar.start();
    m_okno.setSingleShot(true);
    m_okno.setInterval(50);
    connect(&m_okno, &QTimer::timeout, this, &TKafleStron::przekaz);
    m_przeglad.setInterval(1000);
    connect(&m_przeglad, &QTimer::timeout, this, &TKafleStron::przeglad);
    // queued: the worker emits it from its own thread
    connect(&ladowacz, &TOMC2_GetTiled::PrzebiegZakonczony, this, &TKafleStron::poPrzebiegu,
            Qt::QueuedConnection);
    connect(&ladowacz, &QObject::destroyed, this, &TKafleStron::porzucWszystko);
}

TKafleStron::~TKafleStron()
{
    if (g_kafleStron == this)
        g_kafleStron = nullptr;
    porzucWszystko();
}

void TKafleStron::UstawLimit(int ms)
{
    m_limitMs = std::max(ms, 1);
    // a short limit (tests) is looked at often enough to hold
    m_przeglad.setInterval(std::clamp(m_limitMs / 4, 1, 1000));
}

void TKafleStron::Czekaj(int zoom, int x, int y, QObject *zlecajacy, Odpowiedz odpowiedz)
{
    if (!m_ladowacz) {
        odpowiedz(nullptr);
        return;
    }
    Kafel &k = m_kafle[Klucz{zoom, x, y}];
    k.czekajacy.push_back({zlecajacy, std::move(odpowiedz), m_zegar.elapsed() + m_limitMs});
    // while a pass runs the new misses gather; its end hands them over together
    if (!k.wDrodze && !m_przebieg && !m_okno.isActive())
        m_okno.start();
    if (!m_przeglad.isActive())
        m_przeglad.start();
}

std::optional<QByteArray> TKafleStron::czytaj(const Klucz &k) const
{
    QFile f(PlikKaflaW(m_folder, k[0], k[1], k[2]));
    if (!f.open(QIODevice::ReadOnly) || f.size() <= 0 || f.size() > kMaksKafla)
        return std::nullopt;
    QByteArray b = f.readAll();
    if (b.size() != f.size())
        return std::nullopt;
    return b;
}

void TKafleStron::zakoncz(Kafel &k, const std::optional<QByteArray> &plik,
                          std::vector<DoWyslania> &out)
{
    for (Czekajacy &c : k.czekajacy)
        if (c.zlecajacy)
            out.push_back({std::move(c.odpowiedz), c.zlecajacy, plik});
    k.czekajacy.clear();
}

void TKafleStron::wyslij(std::vector<DoWyslania> &out)
{
    for (DoWyslania &d : out)
        // a request may have ended while an earlier answer ran
        if (d.zlecajacy)
            d.odpowiedz(d.plik ? &*d.plik : nullptr);
    out.clear();
}

void TKafleStron::przekaz()
{
    if (m_przebieg || !m_ladowacz)
        return;
    std::vector<DoWyslania> out;
    TSiatkaKafelkow siatka{};
    std::size_t n = 0;
    for (auto it = m_kafle.begin(); it != m_kafle.end();) {
        Kafel &k = it->second;
        std::erase_if(k.czekajacy, [](const Czekajacy &c) { return !c.zlecajacy; });
        if (k.czekajacy.empty()) {
            it = m_kafle.erase(it);
            continue;
        }
        // written meanwhile (by the map windows' loader, say): no need to ask
        if (std::optional<QByteArray> plik = czytaj(it->first)) {
            zakoncz(k, plik, out);
            it = m_kafle.erase(it);
            continue;
        }
        // a grid holds 441 tiles; the rest go with the next pass
        if (n < siatka.size()) {
            siatka[n++] = {it->first[1], it->first[2], it->first[0], 1};
            k.wDrodze = true;
        }
        ++it;
    }
    if (n > 0) {
        m_przebieg = true;
        m_terminPrzebiegu = m_zegar.elapsed() + m_limitMs;
        ++m_przekazania;
        m_ladowacz->Przekaz(siatka);
    }
    if (m_kafle.empty())
        m_przeglad.stop();
    wyslij(out);
}

void TKafleStron::poPrzebiegu(const TSiatkaKafelkow &siatka)
{
    m_przebieg = false;
    std::vector<DoWyslania> out;
    for (const TRekKafelekWidoku &t : siatka) {
        if (t.stan != 1 && t.stan != 2)
            continue;
        const auto it = m_kafle.find(Klucz{t.zoom, t.x, t.y});
        if (it == m_kafle.end() || !it->second.wDrodze)
            continue;
        // a tile the pass did not get may still have come from the other loader; one the pass
        // wrote may have been deleted since: the file decides
        zakoncz(it->second, czytaj(it->first), out);
        m_kafle.erase(it);
    }
    if (!m_kafle.empty())
        m_okno.start();
    else
        m_przeglad.stop();
    wyslij(out);
}

void TKafleStron::przeglad()
{
    const qint64 now = m_zegar.elapsed();
    std::vector<DoWyslania> out;
    // a pass that never ends (the worker stopped) does not hold the tiles back for ever
    if (m_przebieg && now >= m_terminPrzebiegu) {
        m_przebieg = false;
        for (auto &[klucz, k] : m_kafle)
            k.wDrodze = false;
    }
    for (auto it = m_kafle.begin(); it != m_kafle.end();) {
        Kafel &k = it->second;
        for (auto c = k.czekajacy.begin(); c != k.czekajacy.end();) {
            if (!c->zlecajacy) {
                c = k.czekajacy.erase(c);
            } else if (now >= c->termin) {
                out.push_back({std::move(c->odpowiedz), c->zlecajacy, std::nullopt});
                c = k.czekajacy.erase(c);
            } else {
                ++c;
            }
        }
        // a tile with the loader stays until its pass ends, so that the pass's end finds it
        if (k.czekajacy.empty() && !k.wDrodze)
            it = m_kafle.erase(it);
        else
            ++it;
    }
    if (!m_przebieg && !m_kafle.empty() && !m_okno.isActive())
        m_okno.start();
    if (m_kafle.empty())
        m_przeglad.stop();
    wyslij(out);
}

void TKafleStron::porzucWszystko()
{
    std::vector<DoWyslania> out;
    for (auto &[klucz, k] : m_kafle)
        zakoncz(k, std::nullopt, out);
    m_kafle.clear();
    m_przebieg = false;
    m_okno.stop();
    m_przeglad.stop();
    wyslij(out);
}
