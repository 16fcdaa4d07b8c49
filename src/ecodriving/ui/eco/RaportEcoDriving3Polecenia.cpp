// The eco-driving report's smaller commands: the choice of the analysed parameters with its
// settings file, the emptying of the "Szczegóły" page, the hints of the sections' "?" buttons,
// the search boxes of both row lists, the operation report of a row, the delayed repaint and the
// closing of the window.

#include "ecodriving/ui/eco/RaportEcoDriving3.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeTeksty.h"
#include "ecodriving/eco/OpisyParametrowEco.h"
#include "ecodriving/ui/eco/CheckListView.h"
#include "reporting/output/PamiecZmiennych.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kPlikWybranychParametrowEco = QStringLiteral("evreco3_param.cfx");

// Numbers start at 1, so parameter 3 is kept as "param3". With other names the choices saved so
// far would no longer be found, and every parameter would read as chosen.
QString nazwaWpisuParametruEco(int k)
{
    return QStringLiteral("param") + QString::number(k);
}

// A key released in a search box.
class FiltrKlawiszySzukaniaEco : public QObject
{
public:
    // The search box is the filter's parent and deletes it.
    FiltrKlawiszySzukaniaEco(QObject *parent, std::function<void()> puszczony)
        : QObject(parent)
        , m_puszczony(std::move(puszczony))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // By the release the box has already taken in the typed character, so the search reads the
        // new text. Releases made by auto-repeat are skipped, and a held key searches once, when
        // it is let go.
        if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
            m_puszczony();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_puszczony;
};

// The hint's frame: the name in bold over the description, in the colours of the system's hints.
QFrame *utworzPodpowiedzEco(QWidget *okno)
{
    // The frame is a child of the window and not a window of its own, so it is placed in the
    // window's coordinates and cut off at its edges.
    auto *f = new QFrame(okno);
    f->setObjectName(QStringLiteral("PodpowiedzParametru"));
    // Clicks and mouse moves go to the widgets under the hint, as if it were not there.
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    f->setFrameShape(QFrame::Box);
    f->setStyleSheet(QStringLiteral("QFrame#PodpowiedzParametru { background: rgb(255, 255, 231);"
                                    " border: 1px solid rgb(118, 118, 118); }"
                                    "QLabel { background: transparent; color: black; }"
                                    "QLabel#Tytul { font-weight: bold; }"));
    auto *lay = new QVBoxLayout(f);
    lay->setContentsMargins(8, 6, 8, 7);
    lay->setSpacing(4);
    auto *tytul = new QLabel(f);
    // This name is used twice more: the style sheet makes the label bold by it, and
    // PokazPomocParametru finds the label by it.
    tytul->setObjectName(QStringLiteral("Tytul"));
    // Plain text keeps characters such as "<" in a description from being read as markup.
    tytul->setTextFormat(Qt::PlainText);
    auto *tekst = new QLabel(f);
    tekst->setObjectName(QStringLiteral("Tekst"));
    tekst->setTextFormat(Qt::PlainText);
    lay->addWidget(tytul);
    lay->addWidget(tekst);
    f->hide();
    return f;
}

} // namespace

void TOEV_RaportEcoDriving3::polaczPolecenia()
{
    // The list is shown through a replaceable function. BitBtn1Click afterwards reads only the
    // dialog's Wynik and its ticks, so a replacement must leave its answer there.
    PokazListeParametrow = [](TOCheckListView &d) {
        d.exec();
    };
    BitBtn1->setEnabled(true);
    connect(BitBtn1, &QToolButton::clicked, this, [this] { BitBtn1Click(); });

    eWysz->installEventFilter(new FiltrKlawiszySzukaniaEco(eWysz, [this] { eWyszKeyUp(); }));
    eWyszPods->installEventFilter(
            new FiltrKlawiszySzukaniaEco(eWyszPods, [this] { eWyszPodsKeyUp(); }));
    connect(bWyszD, &QToolButton::clicked, this, [this] { bWyszDClick(); });
    connect(bWyszG, &QToolButton::clicked, this, [this] { bWyszGClick(); });
    connect(bWyszDPods, &QToolButton::clicked, this, [this] { bWyszDPodsClick(); });
    connect(bWyszGPods, &QToolButton::clicked, this, [this] { bWyszGPodsClick(); });

    // One menu serves both lists. It does not record which list opened it;
    // Raporteksploatacji1Click decides that by the current page.
    PopupMenu1 = new QMenu(this);
    Raporteksploatacji1 = PopupMenu1->addAction(QStringLiteral("Raport eksploatacji"));
    connect(Raporteksploatacji1, &QAction::triggered, this, [this] { Raporteksploatacji1Click(); });
    for (QTreeWidget *lista : {lbPoj, lbPojPods}) {
        lista->setContextMenuPolicy(Qt::CustomContextMenu);
        // For a scrolling view Qt gives the position in the viewport's coordinates, so it is the
        // viewport that maps it to the screen.
        connect(lista, &QWidget::customContextMenuRequested, this, [this, lista](const QPoint &p) {
            PopupMenu1->popup(lista->viewport()->mapToGlobal(p));
        });
    }

    PodpowiedzParametru = utworzPodpowiedzEco(this);
}

// --- the analysed parameters

void TOEV_RaportEcoDriving3::WczytajWybraneParametry()
{
    // a missing or unreadable file leaves every parameter analysed
    TOPamiecZmiennych p;
    p.Wczytaj(kPlikWybranychParametrowEco);
    // Parameters are numbered from 1 and the array from 0: parameter 1 is at index 0. The same
    // shift is used when saving and in the list of choices.
    for (int k = 1; k <= TRekWybPojazd::kParametry; ++k)
        m_dane.WybraneParametry[std::size_t(k - 1)]
                = p.PobierzLogiczna(nazwaWpisuParametruEco(k), true);
}

bool TOEV_RaportEcoDriving3::ZapiszWybraneParametry()
{
    TOPamiecZmiennych p;
    // other entries of the file stay as they are
    p.Wczytaj(kPlikWybranychParametrowEco);
    for (int k = 1; k <= TRekWybPojazd::kParametry; ++k)
        p.UstawLogiczna(nazwaWpisuParametruEco(k), m_dane.WybraneParametry[std::size_t(k - 1)]);
    QString blad;
    if (p.Zapisz(&blad))
        return true;
    // The message function may be unset. The failure is then told only by the returned false.
    if (Komunikat)
        Komunikat(QStringLiteral("Nie można zapisać wybranych parametrów (")
                          + kPlikWybranychParametrowEco + QStringLiteral("): ") + blad,
                  QStringLiteral("Uwaga"));
    return false;
}

void TOEV_RaportEcoDriving3::BitBtn1Click()
{
    // the run paints into the sections that the choice would free
    if (m_dane.Zajety)
        return;
    TOCheckListView d(this);
    d.setWindowTitle(QStringLiteral("Wybierz analizowane parametry"));
    // Lines are added in the order of the parameters, so line k - 1 of the list is parameter k
    // when the ticks are read back.
    for (int k = 1; k <= TRekWybPojazd::kParametry; ++k)
        d.Dodaj(OpisyParametrowEco::Nazwa(k), m_dane.WybraneParametry[std::size_t(k - 1)]);
    PokazListeParametrow(d);
    // The dialog runs its own event loop, so a computation may have begun in the meantime and
    // Zajety is tested a second time. Any Wynik other than 1 leaves the choice untouched.
    if (d.Wynik != 1 || m_dane.Zajety)
        return;
    for (int k = 1; k <= TRekWybPojazd::kParametry; ++k)
        m_dane.WybraneParametry[std::size_t(k - 1)] = d.Zaznaczona(k - 1);
    // The result is not needed here: the new choice holds in this window even when the file could
    // not be written.
    ZapiszWybraneParametry();
    // the route block's first chart exists once a computation has been shown on the page
    const bool pokazano = KontrolkiBlokow.WykresyTras[0] != nullptr;
    // Clears KontrolkiBlokow as well, so pokazano has to be read before this call.
    WyczyscSzczegoly();
    if (pokazano)
        bSzybkoClick();
}

void TOEV_RaportEcoDriving3::WyczyscSzczegoly()
{
    UkryjPomocParametru();
    // The controls go before the data is emptied, because the section controls refer to their
    // sections through Sekcja.
    usunKontrolkiSekcji(0);
    UsunKontrolkiBlokow();
    delete ImNaglowek;
    // The header must be null once deleted, since Timer1Timer repaints it whenever the pointer is
    // set.
    ImNaglowek = nullptr;
    m_dane.WyczyscSzczegoly();
    // the page shrinks to its empty height
    PokazSekcje();
    sb1->verticalScrollBar()->setValue(0);
}

// --- the parameters' hints

void TOEV_RaportEcoDriving3::PokazPomocParametru(int k)
{
    const TKontrolkiSekcji *s = KontrolkiSekcjiParametru(k);
    // A parameter with no section on the page, or a section without the button, gets no hint.
    if (!s || !s->PrzyciskPomocy)
        return;
    // the button's corner on the screen, moved by (25, 25), in the window's coordinates
    const QPoint ekran = s->PrzyciskPomocy->parentWidget()->mapToGlobal(s->PrzyciskPomocy->pos())
                         + QPoint(25, 25);
    PodpowiedzParametru->findChild<QLabel *>(QStringLiteral("Tytul"))
            ->setText(OpisyParametrowEco::Nazwa(k));
    // the description's lines are separated by a carriage return alone
    PodpowiedzParametru->findChild<QLabel *>(QStringLiteral("Tekst"))
            ->setText(OpisyParametrowEco::Opis(k).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    // The size has to be fitted to the new texts first, because the limits below use the hint's
    // width and height.
    PodpowiedzParametru->adjustSize();
    QPoint p = mapFromGlobal(ekran);
    // kept inside the window: the rightmost sections' hints would be cut at its edge
    p.setX(std::max(0, std::min(p.x(), width() - PodpowiedzParametru->width())));
    // In a window 600 high a hint of 150 asked for at y 500 is moved up to 450. If the hint is
    // higher than the window, the limit turns negative and the outer max puts it at 0, so its
    // beginning stays visible.
    p.setY(std::max(0, std::min(p.y(), height() - PodpowiedzParametru->height())));
    PodpowiedzParametru->move(p);
    PodpowiedzParametru->show();
    // Sections made after the hint lie above it among the window's children until it is raised.
    PodpowiedzParametru->raise();
}

void TOEV_RaportEcoDriving3::UkryjPomocParametru()
{
    if (PodpowiedzParametru)
        PodpowiedzParametru->hide();
}

// --- the search boxes

int TOEV_RaportEcoDriving3::SzukajNaLiscie(const QString &tekst, QTreeWidget *lista)
{
    const QByteArray wzorzec = velmo::toCp1250(tekst.toUpper());
    // LicznikSzukania tells which match is wanted, and licznik is the one counter that serves all
    // lines of this pass. It starts at 1 for every search, so each search begins again from the
    // top of the list.
    int licznik = 1;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        // the first column is the line's text before its first ";": the name
        if (Robocze::ZawieraPoRazach(wzorzec, velmo::toCp1250(lista->topLevelItem(i)->text(0)),
                                     licznik, LicznikSzukania))
            return i;
    }
    return -1;
}

void TOEV_RaportEcoDriving3::pokazWierszListy(QTreeWidget *lista, int indeks)
{
    // selecting the line is the list's click: the page of the list shows that row
    QTreeWidgetItem *it = lista->topLevelItem(indeks);
    // On the summary's list this sends the selection signal, and lbPojPodsClick shows the row.
    lista->setCurrentItem(it);
    lista->scrollToItem(it);
}

void TOEV_RaportEcoDriving3::szukajPoKlawiszu(QLineEdit *pole, QTreeWidget *lista)
{
    // Typing starts again from the first match. The counter is one for both search boxes, so a key
    // in either of them resets it.
    LicznikSzukania = 1;
    const int i = SzukajNaLiscie(pole->text(), lista);
    // A line already selected is left alone, and the list does not scroll while the typed text
    // still leads to the same row.
    if (i >= 0 && !lista->topLevelItem(i)->isSelected())
        pokazWierszListy(lista, i);
}

void TOEV_RaportEcoDriving3::szukajNastepnego(QLineEdit *pole, QTreeWidget *lista)
{
    ++LicznikSzukania;
    const int i = SzukajNaLiscie(pole->text(), lista);
    // The step is taken back when there is no further match. At the third of three matches the
    // counter goes to 4, finds nothing and returns to 3, so the previous button then leads to the
    // second.
    if (i < 0)
        --LicznikSzukania;
    else
        pokazWierszListy(lista, i);
}

void TOEV_RaportEcoDriving3::szukajPoprzedniego(QLineEdit *pole, QTreeWidget *lista)
{
    // 1 is the first match, so there is nothing before it.
    if (LicznikSzukania <= 1)
        return;
    --LicznikSzukania;
    const int i = SzukajNaLiscie(pole->text(), lista);
    if (i >= 0)
        pokazWierszListy(lista, i);
}

void TOEV_RaportEcoDriving3::eWyszKeyUp()
{
    szukajPoKlawiszu(eWysz, lbPoj);
}

void TOEV_RaportEcoDriving3::bWyszDClick()
{
    szukajNastepnego(eWysz, lbPoj);
}

void TOEV_RaportEcoDriving3::bWyszGClick()
{
    szukajPoprzedniego(eWysz, lbPoj);
}

void TOEV_RaportEcoDriving3::eWyszPodsKeyUp()
{
    szukajPoKlawiszu(eWyszPods, lbPojPods);
}

void TOEV_RaportEcoDriving3::bWyszDPodsClick()
{
    szukajNastepnego(eWyszPods, lbPojPods);
}

void TOEV_RaportEcoDriving3::bWyszGPodsClick()
{
    szukajPoprzedniego(eWyszPods, lbPojPods);
}

// --- the operation report of a row

void TOEV_RaportEcoDriving3::Raporteksploatacji1Click()
{
    // The summary page has its own list; on both other pages the selection of the details' list
    // counts.
    QTreeWidget *lista = pg1->currentIndex() == 0 ? lbPojPods : lbPoj;
    const QList<QTreeWidgetItem *> zaznaczone = lista->selectedItems();
    if (zaznaczone.isEmpty())
        return;
    const QString nazwa = zaznaczone.constFirst()->text(0);
    const TRekWybPojazd *wiersz = nullptr;
    // The list keeps only the name, so the row is found by it, and the first with that name is
    // taken. The row stays owned by m_dane.Wiersze.
    for (const auto &w : m_dane.Wiersze)
        if (w->Nazwa == nazwa) {
            wiersz = w.get();
            break;
        }
    if (!wiersz)
        return;
    auto *okno = qobject_cast<TOEV_RaportOgolny *>(
            velmo::createCommandWindow(QStringLiteral("TOEV_RaportOgolny"), this));
    // The window is made by its name, so the cast also covers a result of another type.
    if (!okno)
        return;
    // the days the rows were computed for (the boxes' dates before any computation)
    const TDateTime od = m_dane.Od > 0 ? m_dane.Od : std::floor(eOdD->PobierzDate());
    const TDateTime do_ = m_dane.Do > 0 ? m_dane.Do : std::floor(eDoD->PobierzDate());
    // Whole days are meant: the start is at midnight, and 86399 / 86400 of a day takes the end to
    // 23:59:59. With the same day in both dates the period covers that one day.
    okno->UstawOkres(std::floor(od), std::floor(do_) + 86399.0 / 86400.0);
    okno->UstawPojazd(wiersz->IdPojazdu);
    okno->ePojazd()->setText(wiersz->Nazwa);
    // A name longer than the box is shown from its beginning.
    okno->ePojazd()->setCursorPosition(0);
    if (!velmo::CzyFunkcjaAktywna(13))
        return;
    okno->show();
    okno->raise();
    // Computes for the period and the vehicle set above, so it has to follow them.
    okno->bWyznaczClick();
    okno->OdswiezWidoki();
}

// --- the delayed repaint and the window's life

void TOEV_RaportEcoDriving3::Timer1Timer()
{
    // A counter set to 2 drops to 1 on the first tick and to 0 on the second, when the repaint is
    // done. After that it stays at 0 and the ticks do nothing until someone sets it again.
    if (glowny::Zamykanie || LicznikOdswiezania <= 0)
        return;
    if (--LicznikOdswiezania != 0)
        return;
    update();
    // The list is built anew at each repaint, because the controls of blocks and sections are
    // deleted and made again. Those not made yet are null and are skipped in the loop below.
    std::vector<QWidget *> obrazy{KontrolkiBlokow.ObrazPaliwa,
                                  ImPods1,
                                  ImPodsWykr,
                                  ImPods2,
                                  ImPodsPoj,
                                  ImNaglowek,
                                  KontrolkiBlokow.InformacjeTras[0],
                                  KontrolkiBlokow.InformacjeTras[1],
                                  KontrolkiBlokow.ObrazZalecen};
    for (const TKontrolkiSekcji &k : KontrolkiSekcji) {
        obrazy.push_back(k.Obraz);
        obrazy.push_back(k.Separator);
    }
    for (QWidget *o : obrazy)
        if (o)
            o->update();
}

void TOEV_RaportEcoDriving3::FormActivate()
{
    LicznikOdswiezania = 2;
}

void TOEV_RaportEcoDriving3::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The event comes both when the window gains and when it loses activation; only the gain
    // starts the delayed repaint.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TOEV_RaportEcoDriving3::FormClose()
{
    UkryjPomocParametru();
    // Stopped first, so no further tick repaints a closed window. Setting the interval of a
    // stopped timer does not start it.
    Timer1->stop();
    Timer1->setInterval(0);
    velmo::unregisterFromWindowBar(this);
}
