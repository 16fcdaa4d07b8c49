/*
 * Keeps the screen places of two windows in one binary record, loaded once and written back when a
 * window's place or size differs. DataModuleCreate must run before places are restored or stored.
 * UstawOkno turns a stored entry into a rectangle fitted to the screen, and ZapiszOkno takes the
 * window's rectangle back into the record.
 */
#include "tracking/TerminalPomoce.h"

#include "core/Logi.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/output/RecordFiles.h"

#include <QtEndian>

TOTerminalPomoce *OTerminalPomoce = nullptr;

std::int32_t TRekKonfPoz::pole(int wpis, int i) const
{
    // Entries are 16 bytes of four little-endian integers: top, left, height, width. Entry 1,
    // field 2 starts at byte 24; neither index is checked here.
    return qFromLittleEndian<qint32>(bajty.constData() + 16 * wpis + 4 * i);
}

void TRekKonfPoz::ustaw(int wpis, int i, std::int32_t v)
{
    qToLittleEndian<qint32>(v, bajty.data() + 16 * wpis + 4 * i);
}

TRekKonfPoz TRekKonfPoz::Domyslny()
{
    TRekKonfPoz r;
    for (int w : {0, 1}) {
        r.ustaw(w, 0, kBrak);
        r.ustaw(w, 2, kBrak);
    }
    return r;
}

TOTerminalPomoce::TOTerminalPomoce(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("OTerminalPomoce"));
    Sygnal = [] { velmo::ui().beep(); };
    // The first instance takes the global pointer, and only that instance clears it again on
    // destruction.
    if (!OTerminalPomoce)
        OTerminalPomoce = this;
}

TOTerminalPomoce::~TOTerminalPomoce()
{
    if (OTerminalPomoce == this)
        OTerminalPomoce = nullptr;
}

QString TOTerminalPomoce::SciezkaPliku()
{
    return velmo::programPath(QStringLiteral("KonfPoz.bic"));
}

void TOTerminalPomoce::DataModuleCreate()
{
    QByteArray b;
    if (velmo::readRecordFile(SciezkaPliku(), TRekKonfPoz::kRozmiar, b))
        m_rekord.bajty = b;
    else
        m_rekord = TRekKonfPoz::Domyslny();
    m_zapisany = m_rekord;
}

QRect TOTerminalPomoce::UstawOkno(const QRect &okno, int wpis, const QSize &ekran)
{
    const int sw = ekran.width(), sh = ekran.height();
    QRect r = okno;
    // Without a stored top the window is centred, with 40 pixels kept for its height: 800 x 600 on
    // 1920 x 1080 lands at 560, 220.
    if (m_rekord.Gora(wpis) == TRekKonfPoz::kBrak) {
        // C++ division truncates toward zero, as the placement rule asks
        r.moveTo((sw - r.width()) / 2, (sh - (r.height() + 40)) / 2);
        return r;
    }
    // This changes the record itself, so it must precede the reads below.
    if (sh < m_rekord.Gora(wpis) + 100)
        m_rekord.ustaw(wpis, 0, sh - r.height() - 50);
    int left = m_rekord.Lewo(wpis), top = m_rekord.Gora(wpis);
    int w = r.width(), h = r.height();
    const std::int32_t wys = m_rekord.Wysokosc(wpis), szer = m_rekord.Szerokosc(wpis);
    if (wys != TRekKonfPoz::kBrak && wys != TRekKonfPoz::kBezRozmiaru) {
        if (wys > 50 && wys < 2000)
            h = wys;
        if (szer > 50 && szer < 2000)
            w = szer;
    }
    if (sw < left + w)
        left = sw - w;
    if (sh < top + h)
        top = sh - h - 40;
    // Clamped last, so a window taller than the screen keeps its top edge visible.
    if (top < 0)
        top = 0;
    if (left < 0)
        left = 0;
    return QRect(left, top, w, h);
}

bool TOTerminalPomoce::ZapiszOkno(const QRect &okno, int wpis, const QSize &ekran)
{
    if (ekran.height() < okno.top() + 100)
        return true; // a window left at the bottom edge does not move the stored place
    m_rekord.ustaw(wpis, 0, okno.top());
    m_rekord.ustaw(wpis, 1, okno.left());
    // The no-size mark sits in the height field; overwriting it would make the entry start
    // restoring sizes.
    if (m_rekord.Wysokosc(wpis) != TRekKonfPoz::kBezRozmiaru) {
        m_rekord.ustaw(wpis, 2, okno.height());
        m_rekord.ustaw(wpis, 3, okno.width());
    }
    // Compares both entries, so an unchanged record costs no write.
    if (m_rekord.bajty == m_zapisany.bajty)
        return true;
    QString blad;
    if (!velmo::writeRecordFile(SciezkaPliku(), m_rekord.bajty, &blad)) {
        // the saved copy stays as it was, so the next store tries again
        TraceBledow(QStringLiteral("KonfPoz.bic: %1").arg(blad));
        if (Sygnal)
            Sygnal();
        return false;
    }
    m_zapisany = m_rekord;
    return true;
}
