/*
 * Gets a picture of a map view from a browser page: sets the browser's size, runs updateMap() in
 * the page, polls its "ready" field, then reads the corners and takes the picture.
 * StronaZaladowana() must have come first, and it also forgets the last view. A repeated request
 * for the view last delivered skips the script and the waiting.
 */
#include "maps/MapaGG.h"

#include "core/Numbers.h"
#include "maps/SkryptStrony.h"

#include <cmath>

void TMapaGGProcedura::StronaZaladowana(int typMapy)
{
    m_zaladowana = true;
    m_narysowana = false;
    // Size 0 differs from any real picture size, so the first request after a load sends the page
    // both width and height.
    m_ostSzer = 0;
    m_ostWys = 0;
    m_ostTyp = typMapy;
}

// Three outcomes: nothing when the page has no body element, which ends the request; false, which
// means keep waiting; true when drawn.
std::optional<bool> TMapaGGProcedura::mapaGotowa()
{
    const std::optional<QString> v = m_strona.wartoscPola(QStringLiteral("ready"));
    if (!v) {
        m_bladBody = true;
        return std::nullopt;
    }
    const auto ready = velmo::parseInt32(QStringView(*v).trimmed());
    return ready && *ready == 1;
}

bool TMapaGGProcedura::czytajNarozniki(double &lat1, double &lon1, double &lat2, double &lon2)
{
    const char *ids[] = {"lat1", "lon1", "lat2", "lon2"};
    double *out[] = {&lat1, &lon1, &lat2, &lon2};
    // Values are collected here first, so the caller's corners stay untouched unless all four are
    // finite numbers.
    double v[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<QString> text = m_strona.wartoscPola(QString::fromLatin1(ids[i]));
        if (!text) {
            m_bladBody = true;
            return false;
        }
        const auto d = velmo::parseDouble(text->trimmed().toLatin1(), '.');
        if (!d || !std::isfinite(*d))
            return false;
        v[i] = *d;
    }
    for (int i = 0; i < 4; ++i)
        *out[i] = v[i];
    return true;
}

int TMapaGGProcedura::PobierzObrazMapy(QImage &obraz, int zoom, double szer, double dl,
                                       int typMapy, int pauza, double &lat1, double &lon1,
                                       double &lat2, double &lon2, QString *blad)
{
    m_bladBody = false;
    // The text in `blad` tells a missing body element from the other failures, which leave it
    // empty under the same code.
    auto niepowodzenie = [&]() {
        if (blad)
            *blad = m_bladBody ? QString::fromLatin1(kBladBrakuBody) : QString();
        return NieZaladowana;
    };
    if (blad)
        blad->clear();
    if (m_brakPliku)
        return BrakPliku;
    const int w = obraz.width(), h = obraz.height();
    // the view as it stands: no script, no wait (only a map drawn since the load counts)
    if (m_zaladowana && m_narysowana && zoom == m_ostZoom && szer == m_ostSzerGeo
        && dl == m_ostDlGeo && w == m_ostSzer && h == m_ostWys && typMapy == m_ostTyp) {
        if (!czytajNarozniki(lat1, lon1, lat2, lon2))
            return niepowodzenie();
        obraz = m_strona.obraz();
        return Gotowe;
    }
    if (!m_zaladowana)
        return NieZaladowana;
    // -1 tells the page that this dimension has not changed: going from 800 x 600 to 800 x 700
    // passes -1 and 700.
    int passW = -1, passH = -1;
    if (w != m_ostSzer) {
        m_ostSzer = w;
        m_strona.ustawSzerokosc(w);
        passW = w;
    }
    if (h != m_ostWys) {
        m_ostWys = h;
        m_strona.ustawWysokosc(h);
        passH = h;
    }
    if (!m_narysowana) {
        m_ostSzer = w;
        m_ostWys = h;
    }
    const QString script = velmo::web::FormatujSkrypt(u"updateMap(%.6f,%.6f,%d,%d,%d,%d)",
                                                      {szer, dl, zoom, passW, passH, typMapy});
    if (!m_strona.wykonajSkrypt(script))
        return niepowodzenie();
    // The field is read before the first wait, so a page that is ready at once costs no delay.
    // Otherwise there are at most 100 waits of 50 ms, with one last read after them.
    int waited = 0;
    for (;;) {
        const std::optional<bool> ready = mapaGotowa();
        if (!ready)
            return niepowodzenie();
        if (*ready)
            break;
        if (waited >= kMaksCzekania)
            return NieGotowa;
        m_strona.czekaj(kKrokCzekania);
        waited += kKrokCzekania;
    }
    m_narysowana = true;
    if (!czytajNarozniki(lat1, lon1, lat2, lon2))
        return niepowodzenie();
    if (pauza > 0)
        m_strona.czekaj(pauza * 100);
    obraz = m_strona.obraz();
    m_ostZoom = zoom;
    m_ostSzerGeo = szer;
    m_ostDlGeo = dl;
    m_ostTyp = typMapy;
    return Gotowe;
}
