/*
 * Draws and runs the conversation window: a strip of vehicle tabs, a two-column table of the
 * chosen vehicle's messages, and an editor with buttons below. The window, model, strip and cell
 * delegate share one data object, Dane. Control runs both ways: clicks and a half-second timer
 * call into Dane, and Dane calls back to repaint the strip, rebuild the conversation or ask for
 * vehicles. Dane must exist before the widgets, since the strip and the model keep references to
 * it. Row heights and painted lines come from one layout, measured with the cells' own font and
 * width.
 */
#include "messaging/ui/KomRQ2_Panel.h"

#include "core/TextLines.h"
#include "core/ui/RoboczeKontrolki.h"
#include "events/CacheDanychB.h"
#include "messaging/KomRQ_Formy.h"
#include "messaging/ui/KomSMSPanel_Opcje.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/ZapisPliku.h"
#include "platform/ui/Shots.h"
#include "server/DostepXML.h"
#include "server/StanyPojazdow.h"
#include "server/TransmisjaDev.h"
#include "shell/GeneratorDzwiekow.h"
#include "shell/WyborPojazdow2.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WyborPojazdow2.h"
#include "shell/ui/WyborZListy.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <optional>

namespace {

using TPrzycisk = TPasekZakladekRQ2::TPrzycisk;

// --- the images, drawn once ------------------------------------------------------------------

constexpr int kH = TPasekZakladekRQ2::kWysokosc;

QPixmap rq2_nowyObraz(int w, int h)
{
    QPixmap pm(w, h);
    // A new pixmap has undefined content, so it is cleared before anything is drawn on it.
    pm.fill(Qt::transparent);
    return pm;
}

// A rounded button face with a frame, lighter and framed in blue when highlighted.
void rq2_twarzPrzycisku(QPainter &p, const QRectF &r, bool z)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, z ? QColor(255, 255, 255) : QColor(250, 251, 252));
    g.setColorAt(1, z ? QColor(214, 232, 250) : QColor(221, 228, 236));
    p.setBrush(g);
    p.setPen(QPen(z ? QColor(76, 134, 196) : QColor(150, 163, 178), 1));
    p.drawRoundedRect(r, 3, 3);
}

// The plus is centred on the button face: the face runs from 2.5 to 28.5 across and from 2.5 to
// 21.5 down, which puts its middle at 15.5, 12.
QPixmap rq2_obrazDodaj(bool z)
{
    QPixmap pm = rq2_nowyObraz(31, kH);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    rq2_twarzPrzycisku(p, QRectF(2.5, 2.5, 26, 19), z);
    p.setPen(QPen(z ? QColor(18, 140, 70) : QColor(40, 150, 88), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15.5, 7), QPointF(15.5, 17));
    p.drawLine(QPointF(10.5, 12), QPointF(20.5, 12));
    return pm;
}

QPixmap rq2_obrazStrzalki(bool lewo, bool z)
{
    QPixmap pm = rq2_nowyObraz(18, kH);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    rq2_twarzPrzycisku(p, QRectF(1.5, 2.5, 15, 19), z);
    // The two arrows mirror each other about x = 9, the middle of the face: the tip at 6 becomes
    // 12 and the base at 11.5 becomes 6.5.
    QPolygonF t;
    if (lewo)
        t << QPointF(6, 12) << QPointF(11.5, 7.5) << QPointF(11.5, 16.5);
    else
        t << QPointF(12, 12) << QPointF(6.5, 7.5) << QPointF(6.5, 16.5);
    p.setPen(Qt::NoPen);
    p.setBrush(z ? QColor(36, 92, 156) : QColor(74, 88, 104));
    p.drawPolygon(t);
    return pm;
}

// A tab: a rounded top, open at the bottom, and a small cross in its close zone.
QPixmap rq2_obrazZakladki(const QColor &gora, const QColor &dol, const QColor &ramka,
                          const QColor &krzyzyk)
{
    const int w = TKomRQ2_PanelDane::kZakladka;
    QPixmap pm = rq2_nowyObraz(w, kH);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const qreal l = 1.5, r = w - 1.5, t = 2.5, b = kH + 1;
    // The outline starts and ends below the pixmap's lower edge and is not closed, so no frame
    // line is drawn along the bottom.
    path.moveTo(l, b);
    path.lineTo(l, t + 4);
    path.quadTo(l, t, l + 4, t);
    path.lineTo(r - 4, t);
    path.quadTo(r, t, r, t + 4);
    path.lineTo(r, b);
    QLinearGradient g(0, t, 0, kH);
    g.setColorAt(0, gora);
    g.setColorAt(1, dol);
    p.setBrush(g);
    p.setPen(QPen(ramka, 1));
    p.drawPath(path);
    // the close zone: the last 20 pixels
    const qreal cx = w - TKomRQ2_PanelDane::kStrefaZamkniecia / 2.0 - 1, cy = 13;
    // With a zone of 20 pixels the centre lies at w - 11 and the strokes run from w - 14 to w - 8,
    // so the cross stays inside the part that closes the tab.
    p.setPen(QPen(krzyzyk, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx - 3, cy - 3), QPointF(cx + 3, cy + 3));
    p.drawLine(QPointF(cx - 3, cy + 3), QPointF(cx + 3, cy - 3));
    return pm;
}

// The status icons, 16 x 13.
QPixmap rq2_ikona(const std::function<void(QPainter &)> &rysuj)
{
    QPixmap pm = rq2_nowyObraz(16, 13);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    rysuj(p);
    return pm;
}

// dx moves the tick to the right: a single tick uses 2, and the double one is drawn with 0 and 5
// so that both fit into 16 pixels.
void rq2_ptaszek(QPainter &p, qreal dx, const QColor &c)
{
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPolygonF l;
    l << QPointF(1.5 + dx, 6.5) << QPointF(4.5 + dx, 9.5) << QPointF(10 + dx, 3);
    p.drawPolyline(l);
}

// --- the conversation's cells ----------------------------------------------------------------

QFont rq2_czcionka(const QFont &podstawa, int punkty, bool mala)
{
    // Points are turned into pixels at a fixed 96 dots per inch, so 10 points give 13 pixels and 6
    // points give 8 on any screen. The cells use fixed pixel offsets, which a font following the
    // screen's resolution would overrun.
    QFont f = podstawa;
    if (mala)
        f.setFamily(QStringLiteral("Small Fonts"));
    f.setPixelSize(qRound(punkty * 96.0 / 72));
    return f;
}

// Paints both columns itself without the base class: icons in column 0, the heading, sender and
// text lines in column 1. It stores nothing but the panel and takes the message from the model and
// the look from the layout at each call, so a repaint shows the present state.
class TRysowanieRozmowyRQ2 : public QStyledItemDelegate
{
public:
    TRysowanieRozmowyRQ2(TOKomRQ2_Panel *panel, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_panel(panel)
    {}
    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // A row that is no longer in the conversation gives null, and the cell is left unpainted.
        const TRekBXML_KomRQ1 *k = m_panel->Model->komunikat(index.row());
        if (!k)
            return;
        p->save();
        const QRect r = option.rect;
        const int x = r.left() + 3, y = r.top();
        if (index.column() == 0) {
            p->fillRect(r, Qt::white);
            // Messages with an ID of 0 or less carry a delivery icon: WS 0 is the clock, 1 one
            // tick, any other value two ticks. Messages with a positive ID use that place for
            // their documents or the block read below.
            if (k->ID <= 0) {
                const QPixmap &ws = k->WS == 0   ? m_panel->iBrakPotw
                                    : k->WS == 1 ? m_panel->iPotw
                                                 : m_panel->iOdczyt;
                p->drawPixmap(x, y + 1, ws);
                // The icon places start 1, 20 and 39 pixels down; icons are 13 high, so a status,
                // a route and an attachment can stand in one cell without touching.
                if (k->TR.contains(QLatin1String("<ZALWYS>")))
                    p->drawPixmap(x, y + 39, m_panel->iZal);
            } else {
                std::optional<KomRQ::TBlokTCH> tch;
                // Documents come first: when there are any, the block is not even read. Otherwise
                // a block whose a is 1 prints its b with dots, so a b of 25 shows as "25...".
                if (!k->Dokumenty.isEmpty()) {
                    p->drawPixmap(x, y + 1, m_panel->iZal);
                } else if ((tch = KomRQ::CzytajTCH(k->TR)) && tch->a == 1) {
                    p->setFont(rq2_czcionka(option.font, 6, true));
                    p->setPen(Qt::black);
                    p->drawText(QRect(r.left() + 3, y + 1, r.width() - 3, 13),
                                Qt::AlignLeft | Qt::AlignTop,
                                QString::number(tch->b) + QStringLiteral("..."));
                }
            }
            if (k->TR.contains(QLatin1String("<TRASA>")))
                p->drawPixmap(x, y + 20, m_panel->iTrasa);
        } else {
            // The layout is asked for the width actually painted. FormResize gives the same width
            // to the column and to the height calculation, so the lines drawn here fit the row.
            const KomRQ2::TWyglad w = m_panel->Dane->Uklad.Wyglad(*k, r.width());
            p->fillRect(r, w.Tlo);
            // The selection is an outline and not a fill, because the background colour comes from
            // the message's own look. The rectangle is one pixel smaller because drawRect puts its
            // right and bottom lines just outside the given size.
            if (option.state & QStyle::State_Selected) {
                p->setPen(QColor(176, 196, 222));
                p->drawRect(r.adjusted(0, 0, -1, -1));
            }
            const int szer = r.width() - 5;
            p->setFont(m_panel->CzcionkaNaglowka);
            p->setPen(Qt::black);
            // The heading has 90 pixels from offset 5, and the sender starts at offset 95; the
            // heading font is chosen in zbuduj to stay inside that space.
            p->drawText(QRect(r.left() + 5, y + 4, 90, 14), Qt::AlignLeft | Qt::AlignTop,
                        w.Naglowek);
            QFont tekst = rq2_czcionka(option.font, 10, false);
            p->setFont(tekst);
            p->setPen(w.KolorNadawcy);
            // The width left for the sender is the cell's less 95. In a very narrow column that
            // would be negative, so it stops at 0.
            p->drawText(QRect(r.left() + 95, y + 1, std::max(0, szer - 90), 17),
                        Qt::AlignLeft | Qt::AlignTop, w.Nadawca + QLatin1Char(':'));
            p->setPen(w.KolorTekstu);
            // Line i stands one line height below the one before, starting 18 pixels down, under
            // the heading row.
            for (int i = 0; i < w.Linie.size(); ++i)
                p->drawText(QRect(r.left() + 5, y + 18 + KomRQ2::kWysokoscLinii * i, szer, 17),
                            Qt::AlignLeft | Qt::AlignTop, w.Linie[i]);
        }
        p->restore();
    }

private:
    TOKomRQ2_Panel *m_panel;
};

QPushButton *rq2_przycisk(QWidget *p, const char *nazwa, const QString &tekst,
                          const QString &podpowiedz = {})
{
    auto *b = new QPushButton(tekst, p);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setToolTip(podpowiedz);
    b->setAutoDefault(false);
    return b;
}

QLabel *rq2_etykieta(QWidget *p, const char *nazwa, const QString &tekst)
{
    auto *l = new QLabel(tekst, p);
    l->setObjectName(QString::fromLatin1(nazwa));
    l->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return l;
}

// A picture of the program's own template icons: a page, with an arrow out of it or into it.
QPixmap rq2_ikonaSzablonu(bool zapis)
{
    QPixmap pm = rq2_nowyObraz(16, 16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(96, 110, 128), 1));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(QRectF(2.5, 1.5, 9, 12));
    p.setPen(QPen(QColor(150, 160, 172), 1));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(4.5, 4.5 + 3 * i), QPointF(9.5, 4.5 + 3 * i));
    p.setPen(QPen(zapis ? QColor(200, 90, 20) : QColor(30, 120, 200), 1.8, Qt::SolidLine,
                  Qt::RoundCap, Qt::RoundJoin));
    if (zapis) {
        p.drawLine(QPointF(12.5, 7), QPointF(12.5, 14));
        p.drawPolyline(QPolygonF{QPointF(10, 11.5), QPointF(12.5, 14), QPointF(15, 11.5)});
    } else {
        p.drawLine(QPointF(12.5, 14), QPointF(12.5, 7));
        p.drawPolyline(QPolygonF{QPointF(10, 9.5), QPointF(12.5, 7), QPointF(15, 9.5)});
    }
    return pm;
}

} // namespace

// --- the model -------------------------------------------------------------------------------

int TModelRozmowyRQ2::rowCount(const QModelIndex &parent) const
{
    // Without a chosen vehicle the table is empty. The count comes from the messages picked for
    // display, not from everything known about the vehicle.
    if (parent.isValid() || !m_dane.Wybrana)
        return 0;
    return int(m_dane.Wybrana->Pokazane.size());
}

const TRekBXML_KomRQ1 *TModelRozmowyRQ2::komunikat(int row) const
{
    // The one place that checks a row against the conversation; painting, data and double clicks
    // go through it and test for null. The pointer is borrowed from the chosen conversation and
    // should not be kept across a refresh.
    if (!m_dane.Wybrana || row < 0 || row >= int(m_dane.Wybrana->Pokazane.size()))
        return nullptr;
    return m_dane.Wybrana->Pokazane[size_t(row)];
}

QVariant TModelRozmowyRQ2::data(const QModelIndex &index, int role) const
{
    const TRekBXML_KomRQ1 *k = komunikat(index.row());
    if (!k || role != Qt::DisplayRole || index.column() != 1)
        return {};
    // the text as the cell shows it, for the views' own uses (copying, accessibility)
    const KomRQ2::TLinieKomunikatu &l = m_dane.Uklad.Linie(*k, szerokoscTekstu);
    // Asked at the width set in FormResize, so the line breaks match those on the screen. A
    // message of two lines reads as the sender, a colon, the first line, a line break and the
    // second.
    return QString(l.Nadawca + QStringLiteral(": ") + l.Linie.join(QLatin1Char('\n')));
}

// --- the tab strip ---------------------------------------------------------------------------

TPasekZakladekRQ2::TPasekZakladekRQ2(TKomRQ2_PanelDane &dane, QWidget *parent)
    : QWidget(parent)
    , m_dane(dane)
{
    setObjectName(QStringLiteral("ImNav"));
    // Without tracking, move events come while a button is held down and the highlight would not
    // follow a free pointer.
    setMouseTracking(true);
    setFixedHeight(kWysokosc);
    // Each look is drawn once here, and paintEvent merely picks among the finished pictures, which
    // keeps the frequent repaints for blinking and hovering cheap.
    imDodaj = rq2_obrazDodaj(false);
    ImDodajZ = rq2_obrazDodaj(true);
    imLewo = rq2_obrazStrzalki(true, false);
    imLewoZ = rq2_obrazStrzalki(true, true);
    imPrawo = rq2_obrazStrzalki(false, false);
    imPrawoZ = rq2_obrazStrzalki(false, true);
    ImZadGAkt = rq2_obrazZakladki(QColor(255, 255, 255), QColor(236, 244, 252),
                                  QColor(98, 136, 178), QColor(90, 104, 120));
    ImZadGNAkt = rq2_obrazZakladki(QColor(246, 247, 249), QColor(219, 224, 231),
                                   QColor(158, 168, 180), QColor(140, 148, 158));
    ImZadGNAkt1 = rq2_obrazZakladki(QColor(255, 242, 208), QColor(255, 198, 108),
                                    QColor(212, 140, 42), QColor(160, 96, 20));
}

void TPasekZakladekRQ2::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int w = width();
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, QColor(232, 240, 246));
    g.setColorAt(1, QColor(255, 251, 245));
    p.fillRect(rect(), g);
    p.setPen(QColor(190, 200, 212));
    p.drawLine(0, kWysokosc - 1, w, kWysokosc - 1);
    p.drawPixmap(0, 0, Podswietlony == TPrzycisk::Dodaj ? ImDodajZ : imDodaj);
    p.drawPixmap(TKomRQ2_PanelDane::kPrzyciskDodaj, 0,
                 Podswietlony == TPrzycisk::Lewo ? imLewoZ : imLewo);
    p.drawPixmap(TKomRQ2_PanelDane::kPrzyciskDodaj + TKomRQ2_PanelDane::kStrzalka, 0,
                 Podswietlony == TPrzycisk::Prawo ? imPrawoZ : imPrawo);
    QFont f = font();
    p.setFont(f);
    const QFontMetrics fm(f);
    int x = TKomRQ2_PanelDane::kPrzyciski;
    // Painting starts at the first visible tab and stops past the right edge, so the last tab may
    // be cut off. A negative start is raised to 0 first, as it would turn into a huge index when
    // made unsigned.
    for (size_t i = size_t(std::max(0, m_dane.PierwszaWidoczna));
         i < m_dane.Zakladki.size() && x <= w; ++i, x += TKomRQ2_PanelDane::kZakladka) {
        const TRekObslugaPojazdu &z = *m_dane.Zakladki[i];
        // The chosen tab is recognised by its address. Its look wins over the unread one, and an
        // unread tab takes the orange look during one phase of its blinking and the plain one
        // during the other.
        const QPixmap &obraz = &z == m_dane.Wybrana               ? ImZadGAkt
                               : (z.Nieprzeczytane && z.Mruganie) ? ImZadGNAkt1
                                                                  : ImZadGNAkt;
        p.drawPixmap(x, 0, obraz);
        // The weight is set before measuring, because a bold name is wider and would otherwise be
        // placed off centre.
        f.setBold(&z == m_dane.Wybrana);
        const int tw = QFontMetrics(f).horizontalAdvance(z.Nazwa);
        // centred in the part of the tab beside its close zone, so the cross stays clear
        const int pole = TKomRQ2_PanelDane::kZakladka - TKomRQ2_PanelDane::kStrefaZamkniecia;
        // A name that fits is centred by halving the spare room: a free part of 100 and a name of
        // 60 give x + 23. A longer name starts at x + 3, so its beginning stays readable.
        const int tx = tw > pole ? x + 3 : x + (pole - tw) / 2 + 3;
        p.setPen(Qt::black);
        p.setFont(f);
        p.drawText(tx, 5 + fm.ascent(), z.Nazwa);
    }
}

void TPasekZakladekRQ2::mouseMoveEvent(QMouseEvent *e)
{
    const int x = int(e->position().x());
    TPrzycisk nad = TPrzycisk::Brak;
    // Each test takes the next stretch from the left: the add button, the left arrow, then what
    // remains up to the end of the button area. Over the tabs no button is highlighted.
    if (x >= 0 && x < TKomRQ2_PanelDane::kPrzyciskDodaj)
        nad = TPrzycisk::Dodaj;
    else if (x >= 0 && x < TKomRQ2_PanelDane::kPrzyciskDodaj + TKomRQ2_PanelDane::kStrzalka)
        nad = TPrzycisk::Lewo;
    else if (x >= 0 && x < TKomRQ2_PanelDane::kPrzyciski)
        nad = TPrzycisk::Prawo;
    // Repaints when the highlight changes and then for the button area alone, not for every pixel
    // the pointer moves.
    if (nad != Podswietlony) {
        Podswietlony = nad;
        update(QRect(0, 0, TKomRQ2_PanelDane::kPrzyciski, kWysokosc));
    }
}

void TPasekZakladekRQ2::leaveEvent(QEvent *e)
{
    QWidget::leaveEvent(e);
    // No more move events come once the pointer has left, so the last highlight has to be put out
    // here.
    if (Podswietlony != TPrzycisk::Brak) {
        Podswietlony = TPrzycisk::Brak;
        update(QRect(0, 0, TKomRQ2_PanelDane::kPrzyciski, kWysokosc));
    }
}

void TPasekZakladekRQ2::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint pos = e->position().toPoint();
    // The widget keeps receiving the mouse until the button is let go, so a press on the strip
    // released above or below it is dropped here.
    if (pos.y() < 0 || pos.y() >= height())
        return;
    // Scrolling, choosing and closing are decided by the data side from the x position; the width
    // goes along because it cannot know the widget's size.
    m_dane.KliknietoPasek(pos.x(), width());
}

// --- the panel -------------------------------------------------------------------------------

TOKomRQ2_Panel::TOKomRQ2_Panel(QWidget *owner)
    : TOKomRQ2_Panel(owner, TKomRQ2_PanelDane::TUslugi{})
{}

// Fills in the services the caller left empty and keeps the others. The lambdas look at the
// window's members when they are called and not now, so a part replaced after construction takes
// effect at once; the shot silences the sound this way. An emptied sound or attention part does
// nothing, and an emptied activity part counts as active.
TKomRQ2_PanelDane::TUslugi TOKomRQ2_Panel::uzupelnijUslugi(TKomRQ2_PanelDane::TUslugi u)
{
    // the data's signals go through the window's replaceable parts
    if (!u.odtworzDzwiek)
        u.odtworzDzwiek = [this](const QString &plik) {
            if (OdtworzDzwiek)
                OdtworzDzwiek(plik);
        };
    if (!u.uwagaPrzycisku)
        u.uwagaPrzycisku = [this](bool uwaga) {
            if (UwagaPrzycisku)
                UwagaPrzycisku(uwaga);
        };
    if (!u.aplikacjaAktywna)
        u.aplikacjaAktywna = [this] {
            return !AplikacjaAktywna || AplikacjaAktywna();
        };
    return u;
}

TOKomRQ2_Panel::TOKomRQ2_Panel(QWidget *owner, TKomRQ2_PanelDane::TUslugi uslugi)
    : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("TOKomRQ2_Panel"));
    setWindowTitle(QStringLiteral("Panel komunikacji"));
    // The defaults reach global objects that may not exist, in a shot for instance, so each one is
    // tested when it is called.
    OdtworzDzwiek = [](const QString &plik) {
        if (OGeneratorDzwiekow)
            OGeneratorDzwiekow->OdtworzDzwiek(plik);
    };
    UwagaPrzycisku = [this](bool uwaga) {
        if (OOGlowneVL)
            OOGlowneVL->UstawUwagePrzyciskuOkna(this, uwaga);
    };
    AplikacjaAktywna = [] {
        return QGuiApplication::applicationState() == Qt::ApplicationActive;
    };
    // Gives the chosen row, or -1 when the list was closed without acceptance; the row is ignored
    // then, since one may be current even after cancelling.
    WybierzZListy = [this](const QString &tytul, const QStringList &pozycje) {
        TOWyborZListy lista(this);
        lista.setWindowTitle(tytul);
        lista.ListBox1->addItems(pozycje);
        lista.exec();
        const int wiersz = lista.ListBox1->currentRow();
        return lista.Wynik == 1 ? wiersz : -1;
    };
    WybierzPlikZapisu = [this](const QString &nazwa) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Zapisz jako"), nazwa);
    };
    // the login answer's client name
    NazwaKlienta = [] {
        return ODostepXML ? ODostepXML->NazwaKlienta : QString();
    };
    Opcje = new TOKomSMSPanel_Opcje(this);
    Opcje->FormCreate();
    // Comes after the options window, whose check box is read next, and before zbuduj, which hands
    // out references to the data.
    Dane = std::make_unique<TKomRQ2_PanelDane>(uzupelnijUslugi(std::move(uslugi)));
    Dane->PokazPojazdZNowa = Opcje->cbAutoPoj->isChecked();
    // Both lists are read before zbuduj, which copies them into the drop-down boxes.
    ListaOperatorow = KomRQ::WczytajListe(velmo::programPath(QStringLiteral("opers.txt")));
    ListaTytulow = KomRQ::WczytajListe(velmo::programPath(QStringLiteral("rq2paneltyt.txt")));
    zbuduj();
    UstawDomyslneAkcje();
    // The callbacks touch the strip and the table, so they are attached once zbuduj has made them.
    Dane->OdswiezPasek = [this](bool) {
        ImNav->update();
    };
    Dane->OdswiezRozmowe = [this] {
        OdswiezRozmowe();
    };
    Dane->WybierzPojazdy = [this] {
        WybierzPojazdy();
    };
    Robocze::UstawGradientyFormy(this);
    setMinimumSize(840, 440);
    resize(1000, 680);
    // The timer is set up here but starts in FormShow and stops on closing, so a hidden panel does
    // not tick.
    Timer1.setInterval(500);
    connect(&Timer1, &QTimer::timeout, this, &TOKomRQ2_Panel::Timer1Timer);
}

TOKomRQ2_Panel::~TOKomRQ2_Panel()
{
    // Stopped first, so that no tick can reach a panel that is being taken apart.
    Timer1.stop();
}

void TOKomRQ2_Panel::rysujIkony()
{
    iBrakPotw = rq2_ikona([](QPainter &p) {
        // not confirmed yet: a clock
        p.setPen(QPen(QColor(128, 128, 128), 1.2));
        p.setBrush(QColor(245, 245, 245));
        p.drawEllipse(QPointF(7.5, 6.5), 5.2, 5.2);
        p.drawLine(QPointF(7.5, 6.5), QPointF(7.5, 3.2));
        p.drawLine(QPointF(7.5, 6.5), QPointF(10, 7.8));
    });
    iPotw = rq2_ikona([](QPainter &p) { rq2_ptaszek(p, 2, QColor(40, 150, 70)); });
    iOdczyt = rq2_ikona([](QPainter &p) {
        rq2_ptaszek(p, 0, QColor(30, 110, 200));
        rq2_ptaszek(p, 5, QColor(30, 110, 200));
    });
    iZal = rq2_ikona([](QPainter &p) {
        // a paper clip
        p.setPen(QPen(QColor(80, 90, 104), 1.3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath c;
        c.moveTo(10.5, 4);
        c.lineTo(10.5, 9.5);
        // Arc angles run counter-clockwise from three o'clock, so a sweep of -180 from 0 goes
        // clockwise through the bottom, from 10.5, 9.5 to 5.5, 9.5. The second arc starts at 180
        // and bends over the top, which closes the clip's upper loop.
        c.arcTo(QRectF(5.5, 7, 5, 5), 0, -180);
        c.lineTo(5.5, 3);
        c.arcTo(QRectF(5.5, 0.8, 3.5, 3.5), 180, -180);
        c.lineTo(9, 9);
        p.drawPath(c);
    });
    iTrasa = rq2_ikona([](QPainter &p) {
        // a route between two points
        p.setPen(QPen(QColor(30, 110, 200), 1.4, Qt::DashLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 10), QPointF(8, 4.5));
        p.drawLine(QPointF(8, 4.5), QPointF(13, 8));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 150, 70));
        p.drawEllipse(QPointF(3, 10), 2.2, 2.2);
        p.setBrush(QColor(210, 50, 50));
        p.drawEllipse(QPointF(13, 8), 2.2, 2.2);
    });
}

void TOKomRQ2_Panel::zbuduj()
{
    rysujIkony();
    ImNav = new TPasekZakladekRQ2(*Dane, this);

    Model = new TModelRozmowyRQ2(*Dane, this);
    Ekran = new QTableView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->setModel(Model);
    // The view does not take ownership of a delegate, so the table is given as its parent and
    // deletes it.
    Ekran->setItemDelegate(new TRysowanieRozmowyRQ2(this, Ekran));
    Ekran->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->setSelectionMode(QAbstractItemView::SingleSelection);
    Ekran->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ekran->horizontalHeader()->hide();
    Ekran->verticalHeader()->hide();
    Ekran->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Ekran->verticalHeader()->setDefaultSectionSize(KomRQ2::kWysokoscLinii);
    // The style's own minimum could be wider than the icon column, and the column would then not
    // get the width asked for.
    Ekran->horizontalHeader()->setMinimumSectionSize(10);
    Ekran->setShowGrid(true);
    Ekran->setGridStyle(Qt::SolidLine);
    Ekran->setColumnWidth(0, kKolumnaIkon);
    // Rows differ much in height. Scrolling by whole rows would make the lower part of a message
    // taller than the table hard to reach.
    Ekran->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Must stay the same as the font the delegate uses for the text lines. This one measures, that
    // one draws, and a difference would make lines run out of the cell or break too early.
    m_czcionkaTekstu = rq2_czcionka(Ekran->font(), 10, false);
    // the header's small font, made smaller where this system's stand-in for it would not leave
    // the header clear of the sender at 90 pixels
    CzcionkaNaglowka = rq2_czcionka(Ekran->font(), 6, true);
    // A noon heading serves as the sample; it may take 86 of the 90 pixels kept for it. The font
    // shrinks pixel by pixel and stops at 6 even if the sample is still too wide.
    const QString wzor = KomRQ2::Naglowek(46384.5);
    while (CzcionkaNaglowka.pixelSize() > 6
           && QFontMetrics(CzcionkaNaglowka).horizontalAdvance(wzor) > 86)
        CzcionkaNaglowka.setPixelSize(CzcionkaNaglowka.pixelSize() - 1);
    // The layout knows no fonts, so it is lent a measuring function here, before any height or
    // line is asked for.
    Dane->Uklad.UstawMiare([this](QStringView s) { return SzerokoscTekstu(s); });
    connect(Ekran, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { EkranDblClick(i.row(), i.column()); });

    lOper = rq2_etykieta(this, "lOper", QStringLiteral("Operator:"));
    cbOper = new QComboBox(this);
    cbOper->setObjectName(QStringLiteral("cbOper"));
    cbOper->setEditable(true);
    // Typed names stay in the box without joining the list, and the index of -1 set below undoes
    // the selection that adding items makes.
    cbOper->setInsertPolicy(QComboBox::NoInsert);
    cbOper->addItems(ListaOperatorow);
    cbOper->setCurrentIndex(-1);
    lTytul = rq2_etykieta(this, "lTytul", QStringLiteral("Tytuł:"));
    eTytul = new QComboBox(this);
    eTytul->setObjectName(QStringLiteral("eTytul"));
    eTytul->setEditable(true);
    eTytul->setInsertPolicy(QComboBox::NoInsert);
    eTytul->addItems(ListaTytulow);
    eTytul->setCurrentIndex(-1);
    mTresc = new QPlainTextEdit(this);
    mTresc->setObjectName(QStringLiteral("mTresc"));
    connect(mTresc, &QPlainTextEdit::textChanged, this, [this] {
        // at most 2000 characters, whatever way they came in
        const QString t = mTresc->toPlainText();
        if (t.size() > kMaxZnakow) {
            // Writing the shortened text would send textChanged again, so the signal is blocked.
            // The first 2000 characters are kept, and the cursor goes to the end because
            // setPlainText moves it to the start.
            const QSignalBlocker b(mTresc);
            mTresc->setPlainText(t.left(kMaxZnakow));
            mTresc->moveCursor(QTextCursor::End);
        }
    });

    bOdswiez = rq2_przycisk(this, "bOdswiez", QStringLiteral("Odśwież: 60"));
    bDokumenty = rq2_przycisk(this, "bDokumenty", QStringLiteral("Dokumenty"));
    lKontaktPojOpis = rq2_etykieta(this, "lKontaktPojOpis", QStringLiteral("Kontakt z pojazdem:"));
    lKontaktPoj = rq2_etykieta(this, "lKontaktPoj", QString());
    lPanelOpis = rq2_etykieta(this, "lPanelOpis", QStringLiteral("Kontakt z panelem:"));
    lPanel = rq2_etykieta(this, "lPanel", QString());
    QFont pogrubiona = lPanel->font();
    pogrubiona.setBold(true);
    lPanel->setFont(pogrubiona);
    lKontaktPoj->setFont(pogrubiona);

    bWyslij = rq2_przycisk(this, "bWyslij", QStringLiteral("Wyślij"));
    bSzablonCzytaj = new QToolButton(this);
    bSzablonCzytaj->setObjectName(QStringLiteral("bSzablonCzytaj"));
    bSzablonCzytaj->setToolTip(QStringLiteral("Odczytaj szablon wiadomości"));
    bSzablonCzytaj->setIcon(rq2_ikonaSzablonu(false));
    bSzablonZapisz = new QToolButton(this);
    bSzablonZapisz->setObjectName(QStringLiteral("bSzablonZapisz"));
    bSzablonZapisz->setToolTip(QStringLiteral("Zapisz szablon wiadomości"));
    bSzablonZapisz->setIcon(rq2_ikonaSzablonu(true));
    bGPS = rq2_przycisk(this, "bGPS", QStringLiteral("GPS"));
    bKorytarz = rq2_przycisk(this, "bKorytarz", QStringLiteral("Korytarz"));
    bOpcje = rq2_przycisk(this, "bOpcje", QStringLiteral("Opcje"));
    bRaport = rq2_przycisk(this, "bRaport", QStringLiteral("Raport"));
    bCzysc = rq2_przycisk(this, "bCzysc", QStringLiteral("Czyść"));
    bZal = rq2_przycisk(this, "bZal", QStringLiteral("Zal:0"));
    bOdswiezWszystko = rq2_przycisk(this, "bOdswiezWszystko", QStringLiteral("Odśwież wszystko"));
    bNaMape = rq2_przycisk(this, "bNaMape", QStringLiteral("Na mapę"));
    bWyslijGrupowo = rq2_przycisk(this, "bWyslijGrupowo", QStringLiteral("Wyślij grupowo"));

    connect(bWyslij, &QPushButton::clicked, this, &TOKomRQ2_Panel::bWyslijClick);
    connect(bWyslijGrupowo, &QPushButton::clicked, this, &TOKomRQ2_Panel::bWyslijGrupowoClick);
    connect(bSzablonCzytaj, &QToolButton::clicked, this, &TOKomRQ2_Panel::bSzablonCzytajClick);
    connect(bSzablonZapisz, &QToolButton::clicked, this, &TOKomRQ2_Panel::bSzablonZapiszClick);
    connect(bGPS, &QPushButton::clicked, this, &TOKomRQ2_Panel::bGPSClick);
    connect(bKorytarz, &QPushButton::clicked, this, &TOKomRQ2_Panel::bKorytarzClick);
    connect(bZal, &QPushButton::clicked, this, &TOKomRQ2_Panel::bZalClick);
    connect(bOdswiezWszystko, &QPushButton::clicked, this, &TOKomRQ2_Panel::bOdswiezWszystkoClick);
    connect(bDokumenty, &QPushButton::clicked, this, &TOKomRQ2_Panel::bDokumentyClick);
    connect(bNaMape, &QPushButton::clicked, this, &TOKomRQ2_Panel::bNaMapeClick);
    connect(bRaport, &QPushButton::clicked, this, &TOKomRQ2_Panel::bRaportClick);
    mTresc->installEventFilter(this);
    connect(bOdswiez, &QPushButton::clicked, this, &TOKomRQ2_Panel::bOdswiezClick);
    connect(bCzysc, &QPushButton::clicked, this, &TOKomRQ2_Panel::bCzyscClick);
    connect(bOpcje, &QPushButton::clicked, this, &TOKomRQ2_Panel::bOpcjeClick);
}

int TOKomRQ2_Panel::SzerokoscTekstu(QStringView s) const
{
    return QFontMetrics(m_czcionkaTekstu).horizontalAdvance(s.toString());
}

// --- showing, closing, activation, the layout ------------------------------------------------

void TOKomRQ2_Panel::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Restoring a minimized window also sends a show event, marked as spontaneous; it must not
    // restart the countdown or overwrite the operator's name.
    if (!e->spontaneous())
        FormShow();
}

void TOKomRQ2_Panel::FormShow()
{
    // Each opening starts over: the strip from its first tab, the timer anew and the countdown
    // from its opening value, while the tabs themselves stay from before.
    Dane->PierwszaWidoczna = 0;
    Timer1.start(500);
    Dane->Odliczanie = TKomRQ2_PanelDane::kPierwszeOdliczanie;
    ImNav->update();
    if (OOGlowneVL)
        OOGlowneVL->DodajPrzyciskOkna(this, {}, false, kRodzajOkna);
    velmo::placeUnderMainWindow(this);
    QStringList ostatni;
    // The first line of the file is the name stored on the last closing; a missing or empty file
    // leaves the box as it was.
    if (velmo::czytajLinieCp1250(velmo::programPath(QStringLiteral("rq2plastoper.txt")), ostatni)
        && !ostatni.isEmpty())
        cbOper->setEditText(ostatni.front());
    // Comes after the stored name on purpose of order: a client name, if there is one, replaces
    // it.
    const QString klient = NazwaKlienta ? NazwaKlienta() : QString();
    if (!klient.isEmpty())
        cbOper->setEditText(klient);
}

// Closing hides the panel and refuses the event, so the object stays usable. The window button is
// removed here and added again by FormShow, which keeps the two in pairs, and the timer rests in
// between.
void TOKomRQ2_Panel::closeEvent(QCloseEvent *e)
{
    Timer1.stop();
    if (OOGlowneVL)
        OOGlowneVL->UsunPrzyciskOkna(this);
    const QString oper = cbOper->currentText();
    // An empty name is not written, so the one stored earlier stays for the next opening.
    if (!oper.isEmpty())
        velmo::zapiszLinieCp1250(velmo::programPath(QStringLiteral("rq2plastoper.txt")), {oper});
    hide();
    e->ignore(); // the panel lives on with its tabs
}

void TOKomRQ2_Panel::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() != QEvent::ActivationChange)
        return;
    // Becoming active clears both the flag and the attention mark of the window's button; losing
    // the activity sets just the flag, and raising the mark is left to the data side.
    if (isActiveWindow()) {
        Dane->Nieaktywny = false;
        if (UwagaPrzycisku)
            UwagaPrzycisku(false);
    } else {
        Dane->Nieaktywny = true;
    }
}

void TOKomRQ2_Panel::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    FormResize();
}

void TOKomRQ2_Panel::FormResize()
{
    const int c = width(), h = height();
    ImNav->setGeometry(0, 0, c, TPasekZakladekRQ2::kWysokosc);
    // The table takes the height left over by the fixed block at the bottom, whose parts are all
    // placed from the lower edge. In a window too low for that its height stops at 0.
    Ekran->setGeometry(0, TPasekZakladekRQ2::kWysokosc, c, std::max(0, h - 209));
    Ekran->setColumnWidth(0, kKolumnaIkon);
    // A window 1000 wide gives a text column of 934; below 116 the column stays at 50.
    const int kolumna = std::max(50, c - 66);
    // Line breaks, and with them row heights, depend on the width alone, so a change of height
    // skips the costly pass. The model's width is stored before the heights are worked out,
    // because that pass reads it.
    if (Ekran->columnWidth(1) != kolumna || Model->szerokoscTekstu != kolumna) {
        Ekran->setColumnWidth(1, kolumna);
        Model->szerokoscTekstu = kolumna;
        ustawWysokosciWierszy();
    }
    // the operator line
    const int wiersz = 22;
    // labels as wide as their texts in this system's font
    auto szer = [](const QLabel *l) {
        return l->fontMetrics().horizontalAdvance(l->text()) + 4;
    };
    lOper->setGeometry(6, h - 177, szer(lOper), 16);
    // The box starts at 72 unless the label needs more: a text 60 wide gives 6 + 64 + 2 = 72, and
    // each further pixel pushes the whole line to the right. Labels are 16 high and stand 3 lower
    // than the 22 high boxes, which centres them.
    int x = std::max(72, 6 + szer(lOper) + 2);
    cbOper->setGeometry(x, h - 180, 170, wiersz);
    x += 170 + 6;
    bOdswiez->setGeometry(x, h - 180, 92, wiersz);
    x += 92 + 4;
    bDokumenty->setGeometry(x, h - 180, 88, wiersz);
    x += 88 + 14;
    lKontaktPojOpis->setGeometry(x, h - 177, szer(lKontaktPojOpis), 16);
    x += szer(lKontaktPojOpis) + 2;
    lKontaktPoj->setGeometry(x, h - 177, 80, 16);
    x += 80 + 10;
    lPanelOpis->setGeometry(x, h - 177, szer(lPanelOpis), 16);
    x += szer(lPanelOpis) + 2;
    lPanel->setGeometry(x, h - 177, 60, 16);
    // the title line and the editor
    lTytul->setGeometry(6, h - 150, 54, 16);
    eTytul->setGeometry(61, h - 152, std::max(50, c - 65), wiersz);
    mTresc->setGeometry(0, h - 125, c, 94);
    // the buttons
    bSzablonCzytaj->setGeometry(4, h - 27, 26, 26);
    bSzablonZapisz->setGeometry(32, h - 27, 26, 26);
    x = 64;
    // Places a button at x and moves x behind it with a gap of 4, so the order of the calls is the
    // order on the screen: the first at 64 with a width of 80 puts the next at 148.
    auto obok = [&](QPushButton *b, int w) {
        b->setGeometry(x, h - 25, w, 24);
        x += w + 4;
    };
    obok(bWyslij, 80);
    obok(bGPS, 48);
    obok(bKorytarz, 72);
    obok(bOpcje, 60);
    obok(bRaport, 62);
    obok(bCzysc, 56);
    obok(bZal, 52);
    obok(bOdswiezWszystko, 124);
    // "Wyślij grupowo" from c - 92 and "Na mapę" from c - 197, as designed, unless their texts
    // need more in this system's font: then they keep the designed right edges
    const int grupowo = std::max(88, bWyslijGrupowo->sizeHint().width());
    const int mapa = std::max(100, bNaMape->sizeHint().width());
    bWyslijGrupowo->setGeometry(c - 4 - grupowo, h - 25, grupowo, 24);
    // With widths of 88 and 100 in a window of 1000, the group button starts at 908 and both terms
    // here give 803. If either button is wider, the second term becomes smaller and this one moves
    // left, keeping a gap of 5.
    bNaMape->setGeometry(std::min(c - 197, c - 4 - grupowo - 5 - mapa), h - 25, mapa, 24);
    ImNav->update();
}

// --- the timer, the conversation -------------------------------------------------------------

void TOKomRQ2_Panel::Timer1Timer()
{
    // Read at each tick before the step, so a changed option counts in the same step.
    Dane->PokazPojazdZNowa = Opcje->cbAutoPoj->isChecked();
    // The step does the work and reports which labels have new values; those without a flag keep
    // their text.
    const TKomRQ2_PanelDane::TKrokZegara k = Dane->KrokZegara();
    if (k.kontakt)
        lKontaktPoj->setText(k.kontaktTekst);
    if (k.panel) {
        lPanel->setText(k.panelOK ? QStringLiteral("OK") : QStringLiteral("BRAK"));
        // The palette is copied and one colour changed: black for a working contact, dark red for
        // a missing one.
        QPalette pal = lPanel->palette();
        pal.setColor(QPalette::WindowText, k.panelOK ? QColor(Qt::black) : QColor(128, 0, 0));
        lPanel->setPalette(pal);
    }
    if (k.odliczanie)
        bOdswiez->setText(k.odswiezTekst);
}

void TOKomRQ2_Panel::ustawWysokosciWierszy()
{
    QHeaderView *v = Ekran->verticalHeader();
    for (int row = 0; row < Model->rowCount(); ++row) {
        // The row count and the message lookup read the same list, so no null comes back inside
        // this loop.
        const int h = Dane->Uklad.Wysokosc(*Model->komunikat(row), Model->szerokoscTekstu);
        // Each resize makes the view lay itself out again, so rows that already have the right
        // height are passed over.
        if (v->sectionSize(row) != h)
            v->resizeSection(row, h);
    }
}

void TOKomRQ2_Panel::OdswiezRozmowe()
{
    if (!Dane->Wybrana)
        return;
    // The order matters: the conversation is completed, the model told, the heights set, and then
    // the table scrolled. Scrolling before the heights are right would stop short of the newest
    // message.
    Dane->UzupelnijRozmowe();
    Model->odswiez();
    ustawWysokosciWierszy();
    const int last = Model->rowCount() - 1;
    if (last >= 0) {
        Ekran->setCurrentIndex(Model->index(last, 1));
        Ekran->scrollToBottom();
    }
}

void TOKomRQ2_Panel::WybierzPojazd(std::int32_t sn)
{
    Dane->WybierzPojazd(sn);
}

void TOKomRQ2_Panel::DodajZalacznik(const QString &plik)
{
    Dane->Zalaczniki.append(plik);
    // The button shows the length of the list, so the second file gives "Zal:2".
    bZal->setText(QStringLiteral("Zal:") + QString::number(Dane->Zalaczniki.size()));
}

void TOKomRQ2_Panel::WybierzPojazdy()
{
    const std::vector<std::int32_t> sn = WybierzSNPojazdow();
    if (sn.empty())
        return;
    // Raised for the whole series and lowered after the last vehicle; an early return between the
    // two would leave it set. An empty choice has already left above, without touching it.
    Dane->DodawanieWielu = true;
    for (std::int32_t s : sn) {
        if (OTransmisjaDev)
            OTransmisjaDev->WlaczOdpytywanie();
        Dane->WybierzPojazd(s);
    }
    Dane->DodawanieWielu = false;
}

void TOKomRQ2_Panel::EkranDblClick(int row, int column)
{
    const TRekBXML_KomRQ1 *k = Model->komunikat(row);
    // Nothing happens without a message, a chosen tab or a positive SN.
    if (!k || !Dane->Wybrana || Dane->Wybrana->SN <= 0)
        return;
    // The text column puts the message back into the editor with the title cleared; the icon
    // column goes on to the message's documents.
    if (column == 1) {
        eTytul->setEditText(QString());
        mTresc->setPlainText(Dane->TekstDoEdytora(*k));
        return;
    }
    const std::vector<TKomRQ2_PanelDane::TDokument> dokumenty = Dane->DokumentyKomunikatu(*k);
    if (dokumenty.empty())
        return;
    QStringList nazwy;
    for (const auto &d : dokumenty)
        nazwy.append(d.Nazwa);
    const int i = WybierzZListy ? WybierzZListy(QStringLiteral("Wybierz załącznik"), nazwy) : -1;
    // Cancelling gives -1. The upper bound is tested too, since the list's part can be replaced
    // and its answer is used as an index.
    if (i < 0 || i >= int(dokumenty.size()))
        return;
    const TKomRQ2_PanelDane::TDokument &d = dokumenty[size_t(i)];
    QByteArray dane;
    velmo::ui().setBusyCursor(true);
    const int status = Dane->PobierzDokument(k->SN, d, dane);
    // Switched back before the status is looked at, so the failing path does not leave the busy
    // cursor behind the message.
    velmo::ui().setBusyCursor(false);
    if (status != StatusXML::OK) {
        velmo::ui().showMessage(QStringLiteral("Błąd transmisji pliku: ") + QString::number(status),
                                QStringLiteral("Uwaga"));
        return;
    }
    // a photo from the cab and the pictures sent to it open at once; any other file is saved
    // where the user chooses, under the plain file name of its shown name only
    const QString rozszerzenie = QFileInfo(d.Nazwa).suffix().toLower();
    QString cel;
    bool otworz = true;
    // A document with Lokalizacja 1 goes to temp.jpg whatever its extension; for the others the
    // lower-cased extension decides, so "BRAMA.JPG" counts as jpg. The names are fixed, so each
    // picture replaces the one before.
    if (d.Lokalizacja == 1 || rozszerzenie == QLatin1String("jpg"))
        cel = velmo::programPath(QStringLiteral("temp.jpg"));
    else if (rozszerzenie == QLatin1String("png"))
        cel = velmo::programPath(QStringLiteral("temp.png"));
    else {
        otworz = false;
        // The suggested name loses any folders: "a/b/zlecenie.pdf" becomes "zlecenie.pdf". An
        // empty answer means the user gave up, and nothing is written.
        cel = WybierzPlikZapisu ? WybierzPlikZapisu(QFileInfo(d.Nazwa).fileName()) : QString();
        if (cel.isEmpty())
            return;
    }
    QSaveFile f(cel);
    // QSaveFile writes beside the target and puts the file in place on commit. A short write
    // counts as a failure, and the commit is reached after a full write alone, so an existing file
    // survives an error.
    if (!f.open(QIODevice::WriteOnly) || f.write(dane) != dane.size() || !velmo::zatwierdzPlik(f)) {
        velmo::ui().showMessage(
                QStringLiteral("Błąd zapisu pliku. Upewnij się, że plik o podanej nazwie nie jest "
                               "używany przez inną aplikację"),
                QStringLiteral("Uwaga"));
        return;
    }
    if (otworz)
        velmo::ui().openDocument(cel);
}

void TOKomRQ2_Panel::bOdswiezClick()
{
    // Sends nothing itself: it shortens the countdown, and the timer's steps take it from there.
    Dane->Odliczanie = 2;
}

void TOKomRQ2_Panel::bCzyscClick()
{
    mTresc->clear();
}

void TOKomRQ2_Panel::bOpcjeClick()
{
    Opcje->exec();
    // Copied at once however the options were closed, without waiting for the next tick.
    Dane->PokazPojazdZNowa = Opcje->cbAutoPoj->isChecked();
}

// --- the shot --------------------------------------------------------------------------------

namespace velmo {

// Builds the panel on stub services, so the picture needs neither a server nor stored messages.
// Messages are put in before the vehicles are picked, and the timer is driven by hand and then
// stopped, which makes the picture come out the same each time.
void registerKomRQ2PanelShot()
{
    registerShot(QStringLiteral("TOKomRQ2_Panel"), [] {
        // a morning's conversation with a terminal truck, two more vehicles on tabs, one unread
        const TDateTime teraz = 46384 + 10.0 / 24;
        const double min = 1.0 / 1440;
        // Static, because the service below hands out its address and the panel may ask for it
        // after this function has returned.
        static TStanPojazdu stan;
        stan.IdPojazdu = 501;
        stan.Stan.UstawCzasOdbioru(teraz - 3 * min);
        stan.Stan.UstawStan3(0x02);
        TKomRQ2_PanelDane::TUslugi u;
        u.wczytaj = false;
        u.teraz = [teraz] {
            return teraz;
        };
        u.odbierz = [](TDateTime, TDateTime, QByteArray &) {
            return 212;
        };
        u.nazwaPojazdu = [](std::int32_t sn) {
            switch (sn) {
            case 10234:
                return QStringLiteral("WZ 4521K Scania");
            case 10235:
                return QStringLiteral("PO 7734C Volvo");
            default:
                return QStringLiteral("KR 1180M DAF");
            }
        };
        u.idPojazdu = [](std::int32_t sn) {
            // The vehicle of the conversation gets 501, the one with a state; 10235 gives 1235,
            // for which the state service answers null.
            return sn == 10234 ? 501 : sn - 9000;
        };
        u.stanPojazdu = [](std::int32_t id) -> const TStanPojazdu * {
            return id == 501 ? &stan : nullptr;
        };
        u.formatowany = [](std::int32_t) {
            return true;
        };
        u.listaDokumentow = [](std::int32_t, TDateTime, QList<QByteArray> &lista) {
            lista = {"<DOK>10234;261228085900;foto_261228085900.jpg</DOK>"};
            return 200;
        };
        u.dopisz = [](const TRekBXML_KomRQ1 &) {
            return true;
        };
        u.zapisz = [] {
            return true;
        };
        auto *w = new TOKomRQ2_Panel(nullptr, u);
        // The default sound player set by the constructor is taken out, so unread messages stay
        // silent during the shot.
        w->OdtworzDzwiek = {};
        auto dodaj = [&](std::int32_t sn, double przed, std::int32_t id, std::int32_t ws,
                         const QString &tr) {
            auto r = std::make_unique<TRekBXML_KomRQ1>();
            r->SN = sn;
            // Times are given in minutes before ten o'clock: 190 becomes 6:50 and 4 becomes 9:56.
            r->DT = teraz - przed * min;
            r->CM = r->DT;
            r->ID = id;
            r->WS = ws;
            r->TR = tr;
            return w->Dane->Tabela.Dodaj(std::move(r));
        };
        dodaj(10234, 190, 0, 2,
              QStringLiteral("Rozładunek#Marta|Dzień dobry, proszę o potwierdzenie godziny "
                             "rozładunku w Poznaniu, ul. Głogowska 218, brama 4."));
        dodaj(10234, 182, 4, 0,
              QStringLiteral("Rozładunek 10:30, brama 4. Jestem za Koninem, ruch w normie."));
        dodaj(10234, 120, 0, 2,
              QStringLiteral("Trasa#Marta|Po rozładunku proszę jechać do Świecka.|<TRASA>52.40630,"
                             "16.92517|52.32050,14.60540</TRASA>"));
        dodaj(10234, 96, 5, 0, QStringLiteral("<TCH>1;25</TCH>|Postój, tankowanie."));
        dodaj(10234, 61, 6, 0, QStringLiteral("Zdjęcie dokumentów CMR po rozładunku."));
        dodaj(10234, 40, 0, 1,
              QStringLiteral("Dokumenty#Marta|W załączniku zlecenie na jutro.|<ZALWYS>10234_"
                             "Zlecenie_00000000_00_261228092000.pdf</ZALWYS>"));
        dodaj(10234, 4, 0, 0,
              QStringLiteral("Pilne#Marta|Proszę o informację po przekroczeniu granicy."));
        dodaj(10235, 12, 7, 0, QStringLiteral("Czekam na rampę, około godziny."));
        w->resize(1000, 680);
        w->show();
        // Picking opens the tabs in this order, and the vehicle with the long conversation is
        // picked last so that it is the one shown.
        w->WybierzPojazd(10235);
        w->WybierzPojazd(10236);
        w->WybierzPojazd(10234);
        w->Dane->OdswiezDokumenty(); // the driver's photo of the stop
        // Marked after its tab exists, as the lookup's answer is used without a test.
        w->Dane->ZakladkaSN(10235)->Nieprzeczytane = 1;
        w->cbOper->setEditText(QStringLiteral("Marta"));
        w->eTytul->setEditText(QStringLiteral("Granica"));
        w->mTresc->setPlainText(QStringLiteral("Proszę o informację po przekroczeniu granicy."));
        w->Dane->LicznikStatusu = 8;
        w->Timer1Timer(); // the state entry read
        w->Timer1Timer(); // the contact shown
        // Stopped so that no later tick changes the labels or turns the blinking set in the next
        // line.
        w->Timer1.stop();
        w->Dane->ZakladkaSN(10235)->Mruganie = 1; // caught in its blinking look
        return w;
    });
}

} // namespace velmo
