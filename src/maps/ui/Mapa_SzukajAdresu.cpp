/*
 * Two address search dialogs built as thin shells over their logic objects, and the hooks by which
 * the map engine opens them. A user action normally makes a round trip: doLogiki copies the boxes'
 * texts into Logika, one logic method runs, and zLogiki writes texts and lists back into the
 * controls. The logic's fields are therefore overwritten at the start of the next step, and a
 * value put into them from outside shows, and lasts, only after zLogiki. The hooks installed at
 * the end hand the engine over through Logika.Silnik and take a modal search's answer from
 * WynikFlaga and Wynik.
 */
#include "maps/ui/Mapa_SzukajAdresu.h"

#include "core/ui/DialogLayout.h"
#include "maps/MapaWektorowa.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shared by both dialogs. The sample gives the form to type: latitude first, a dot inside each
// number and a comma between the two.
const QString kPodpisGoogle = QStringLiteral("Współrzędne Google (np 52.211814,20.272293)");

QComboBox *lista(QWidget *parent, const char *nazwa)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(nazwa));
    c->setEditable(true);
    // Without NoInsert, Enter would add the typed text to the box's own list, which would then
    // differ from the logic's list that ustawListe compares it with.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(20);
    c->setMinimumWidth(260);
    return c;
}

QLineEdit *pole(QWidget *parent, const char *nazwa)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nazwa));
    return e;
}

QLabel *etykieta(const QString &t, QWidget *parent)
{
    auto *l = new QLabel(t, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Writes only a text that differs, because setting the same text again would still move the caret
// to the end while the user is typing. The blocker silences the box itself; its inner line edit is
// not blocked, but it sends textEdited only for the user's own editing.
void ustawTekst(QComboBox *c, const QString &t)
{
    const QSignalBlocker b(c);
    if (c->currentText() != t)
        c->setEditText(t);
}

void ustawTekst(QLineEdit *e, const QString &t)
{
    const QSignalBlocker b(e);
    if (e->text() != t)
        e->setText(t);
}

// Gives the box a new list without losing what is typed in it. An unchanged list is left alone, so
// the many zLogiki calls do not rebuild it each time. Order counts in the comparison, and a
// repeated entry counts too.
void ustawListe(QComboBox *c, const QStringList &l)
{
    QStringList obecna;
    for (int i = 0; i < c->count(); ++i)
        obecna.append(c->itemText(i));
    if (obecna == l)
        return;
    const QSignalBlocker b(c);
    // The text is saved because clear() empties the edit field and addItems() on an empty box
    // selects the first entry. With "Wo" typed and the new list Warszawa, Wołomin, the box would
    // otherwise jump to "Warszawa"; setEditText puts "Wo" back.
    const QString t = c->currentText();
    c->clear();
    c->addItems(l);
    c->setEditText(t);
}

} // namespace

// --- the second dialog ---------------------------------------------------------------------------

TOMapa_SzukajAdresu2::TOMapa_SzukajAdresu2(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOMapa_SzukajAdresu2"));
    setWindowTitle(QStringLiteral("Znajdź adres"));
    QVBoxLayout *lay = velmo::dialogBody(this, 12, 8);
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    cbKraj = lista(this, "cbKraj");
    cbKod = lista(this, "cbKod");
    cbMiasto = lista(this, "cbMiasto");
    cbUlica = lista(this, "cbUlica");
    eNR = pole(this, "eNR");
    eNR->setMaximumWidth(90);
    eGoogle = pole(this, "eGoogle");
    g->addWidget(etykieta(QStringLiteral("Kraj:"), this), 0, 0);
    g->addWidget(cbKraj, 0, 1);
    g->addWidget(etykieta(QStringLiteral("Kod:"), this), 1, 0);
    g->addWidget(cbKod, 1, 1);
    g->addWidget(etykieta(QStringLiteral("Miasto:"), this), 2, 0);
    g->addWidget(cbMiasto, 2, 1);
    g->addWidget(etykieta(QStringLiteral("Ulica:"), this), 3, 0);
    g->addWidget(cbUlica, 3, 1);
    g->addWidget(etykieta(QStringLiteral("Numer:"), this), 4, 0);
    g->addWidget(eNR, 4, 1, Qt::AlignLeft);
    lay->addLayout(g);
    lay->addSpacing(4);
    lay->addWidget(new QLabel(kPodpisGoogle, this));
    lay->addWidget(eGoogle);
    lay->addSpacing(6);
    Button1 = velmo::dialogButton(QStringLiteral("Szukaj"), this, true);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = velmo::dialogButton(QStringLiteral("Zapisz adres"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = velmo::dialogButton(QStringLiteral("Odczytaj adres"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    lay->addLayout(velmo::buttonRow({Button1, Button2, Button3}));
    // The timer is single-shot and every edit of eGoogle starts it anew, so Timer1Timer runs once,
    // after typing has paused for the whole interval, and not for each character.
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(TMapa_SzukajAdresu2Logika::kOpoznieniePodgladuMs);

    for (QComboBox *c : {cbKraj, cbKod, cbMiasto, cbUlica})
        c->lineEdit()->installEventFilter(this);
    eNR->installEventFilter(this);
    // textEdited is used and not textChanged: it is not sent for texts set by the program, so
    // zLogiki can rewrite a box from inside a step without starting that step again.
    connect(cbKod->lineEdit(), &QLineEdit::textEdited, this,
            [this] { wLogice(&TMapa_SzukajAdresu2Logika::KodZmieniony); });
    connect(cbUlica->lineEdit(), &QLineEdit::textEdited, this,
            [this] { wLogice(&TMapa_SzukajAdresu2Logika::UlicaZmieniona); });
    // Two stages: eGoogleChange runs at once with the new text, the timer's step only after the
    // pause. The timer's step reads the boxes afresh, so it works with the texts as they are by
    // then.
    connect(eGoogle, &QLineEdit::textEdited, this, [this] {
        wLogice(&TMapa_SzukajAdresu2Logika::eGoogleChange);
        Timer1->start();
    });
    connect(Timer1, &QTimer::timeout, this, [this] { wLogice(&TMapa_SzukajAdresu2Logika::Timer1Timer); });
    connect(Button1, &QPushButton::clicked, this, &TOMapa_SzukajAdresu2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TOMapa_SzukajAdresu2::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TOMapa_SzukajAdresu2::Button3Click);
    // No zLogiki follows here, so lists prepared by FormCreate reach the boxes with the first
    // showEvent.
    Logika.FormCreate();
}

// Only texts travel this way; the lists go from the logic to the controls and are never read back.
void TOMapa_SzukajAdresu2::doLogiki()
{
    Logika.Kraj = cbKraj->currentText();
    Logika.Kod = cbKod->currentText();
    Logika.Miasto = cbMiasto->currentText();
    Logika.Ulica = cbUlica->currentText();
    Logika.Nr = eNR->text();
    Logika.Google = eGoogle->text();
}

// Writes back everything after any step, whichever fields it touched. The helpers skip what has
// not changed, so a step that alters one field leaves the other boxes, with their carets, as they
// were.
void TOMapa_SzukajAdresu2::zLogiki()
{
    ustawListe(cbKraj, Logika.ListaKrajow);
    ustawListe(cbKod, Logika.ListaKodow);
    ustawListe(cbMiasto, Logika.ListaMiast);
    ustawListe(cbUlica, Logika.ListaUlic);
    ustawTekst(cbKraj, Logika.Kraj);
    ustawTekst(cbKod, Logika.Kod);
    ustawTekst(cbMiasto, Logika.Miasto);
    ustawTekst(cbUlica, Logika.Ulica);
    ustawTekst(eNR, Logika.Nr);
    ustawTekst(eGoogle, Logika.Google);
}

// The round trip for steps that take no argument and return nothing. Szukaj, whose answer decides
// about closing, is wrapped by hand in Button1Click in the same order.
void TOMapa_SzukajAdresu2::wLogice(void (TMapa_SzukajAdresu2Logika::*krok)())
{
    doLogiki();
    (Logika.*krok)();
    zLogiki();
}

// FormShow runs before the base class handles the event, so the boxes are filled by the time the
// window is seen. It runs again whenever the window is shown again, which matters for the shared
// non-modal instance.
void TOMapa_SzukajAdresu2::showEvent(QShowEvent *event)
{
    wLogice(&TMapa_SzukajAdresu2Logika::FormShow);
    QDialog::showEvent(event);
}

// Focus events run a step and are then passed on to the base filter, so the box still handles
// them. The postal code has a step for entering only.
bool TOMapa_SzukajAdresu2::eventFilter(QObject *watched, QEvent *event)
{
    const auto typ = event->type();
    if (typ == QEvent::FocusIn || typ == QEvent::FocusOut) {
        const bool wejscie = typ == QEvent::FocusIn;
        if (watched == cbKraj->lineEdit())
            wLogice(wejscie ? &TMapa_SzukajAdresu2Logika::cbKrajEnter : &TMapa_SzukajAdresu2Logika::cbKrajExit);
        else if (watched == cbKod->lineEdit() && wejscie)
            wLogice(&TMapa_SzukajAdresu2Logika::cbKodEnter);
        else if (watched == cbMiasto->lineEdit())
            wLogice(wejscie ? &TMapa_SzukajAdresu2Logika::cbMiastoEnter : &TMapa_SzukajAdresu2Logika::cbMiastoExit);
        else if (watched == cbUlica->lineEdit())
            wLogice(wejscie ? &TMapa_SzukajAdresu2Logika::cbUlicaEnter : &TMapa_SzukajAdresu2Logika::cbUlicaExit);
    } else if (typ == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter)
            && (watched == cbKod->lineEdit() || watched == cbUlica->lineEdit() || watched == eNR)) {
            // The key is consumed after the search. Passed on, it could also reach QDialog, which
            // answers Enter by pressing its default button, and one key press could search twice.
            Button1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The texts are written back whatever Szukaj answers; the answer decides only whether the window
// closes. A window that stays open thus shows the fields as the search left them.
void TOMapa_SzukajAdresu2::Button1Click()
{
    doLogiki();
    const bool zamknij = Logika.Szukaj();
    zLogiki();
    if (zamknij)
        accept();
}

// Nothing is written back, so the boxes stay exactly as typed, even if ZapiszAdres alters the
// logic's fields.
void TOMapa_SzukajAdresu2::Button2Click()
{
    doLogiki();
    Logika.ZapiszAdres();
}

// doLogiki has to come before the clearing, as it would otherwise fill the fields again from the
// boxes. Kraj is not cleared: after a cancelled choice the country stays while the other five
// boxes are blank.
void TOMapa_SzukajAdresu2::Button3Click()
{
    doLogiki();
    // the boxes are emptied first, so a cancelled choice leaves them empty
    Logika.Kod.clear();
    Logika.Miasto.clear();
    Logika.Ulica.clear();
    Logika.Nr.clear();
    Logika.Google.clear();
    Logika.OdczytajAdres();
    zLogiki();
}

// --- the first dialog ----------------------------------------------------------------------------

TOMapa_SzukajAdresu::TOMapa_SzukajAdresu(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOMapa_SzukajAdresu"));
    setWindowTitle(QStringLiteral("Znajdź adres"));
    QVBoxLayout *lay = velmo::dialogBody(this, 12, 8);
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    eKraj = lista(this, "eKraj");
    eMiasto = pole(this, "eMiasto");
    eUlica = pole(this, "eUlica");
    eNR = pole(this, "eNR");
    eNR->setMaximumWidth(90);
    eZIP = pole(this, "eZIP");
    eZIP->setMaximumWidth(90);
    eGoogle = pole(this, "eGoogle");
    lbMiasta = new QListWidget(this);
    lbMiasta->setObjectName(QStringLiteral("lbMiasta"));
    lbMiasta->setMinimumHeight(90);
    SLUlice = new QListWidget(this);
    SLUlice->setObjectName(QStringLiteral("SLUlice"));
    SLUlice->setMinimumHeight(90);
    // Both buttons carry the same word, so the tooltip is what tells the town search from the
    // street search.
    const auto przycisk = [this](const char *nazwa, const QString &podpowiedz) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(nazwa));
        b->setText(QStringLiteral("Szukaj"));
        b->setToolTip(podpowiedz);
        return b;
    };
    sbWyszWsp1 = przycisk("sbWyszWsp1", QStringLiteral("Znajdź miejscowości"));
    SpeedButton1 = przycisk("SpeedButton1", QStringLiteral("Znajdź ulice"));
    g->addWidget(etykieta(QStringLiteral("Kraj:"), this), 0, 0);
    g->addWidget(eKraj, 0, 1, 1, 2);
    g->addWidget(etykieta(QStringLiteral("Miasto:"), this), 1, 0);
    g->addWidget(eMiasto, 1, 1);
    g->addWidget(sbWyszWsp1, 1, 2);
    g->addWidget(lbMiasta, 2, 1, 1, 2);
    g->addWidget(etykieta(QStringLiteral("Ulica:"), this), 3, 0);
    g->addWidget(eUlica, 3, 1);
    g->addWidget(SpeedButton1, 3, 2);
    g->addWidget(SLUlice, 4, 1, 1, 2);
    g->addWidget(etykieta(QStringLiteral("Numer:"), this), 5, 0);
    g->addWidget(eNR, 5, 1, Qt::AlignLeft);
    g->addWidget(etykieta(QStringLiteral("Kod:"), this), 6, 0);
    g->addWidget(eZIP, 6, 1, Qt::AlignLeft);
    lay->addLayout(g);
    lay->addWidget(new QLabel(kPodpisGoogle, this));
    lay->addWidget(eGoogle);
    lay->addSpacing(6);
    Button1 = velmo::dialogButton(QStringLiteral("Szukaj"), this, true);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = velmo::dialogButton(QStringLiteral("Zapisz adres"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = velmo::dialogButton(QStringLiteral("Odczytaj adres"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    lay->addLayout(velmo::buttonRow({Button1, Button2, Button3}));

    // eKraj and eGoogle have no handler of their own in this dialog; their texts reach the logic
    // with the doLogiki of the next step.
    eMiasto->installEventFilter(this);
    connect(eMiasto, &QLineEdit::textEdited, this,
            [this] { wLogice(&TMapa_SzukajAdresuLogika::MiastoZmienione); });
    for (QLineEdit *e : {eUlica, eNR})
        connect(e, &QLineEdit::textEdited, this,
                [this] { wLogice(&TMapa_SzukajAdresuLogika::UlicaLubNumerZmienione); });
    connect(eZIP, &QLineEdit::textEdited, this,
            [this] { wLogice(&TMapa_SzukajAdresuLogika::KodZmieniony); });
    connect(sbWyszWsp1, &QToolButton::clicked, this,
            [this] { wLogice(&TMapa_SzukajAdresuLogika::sbWyszWsp1Click); });
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { wLogice(&TMapa_SzukajAdresuLogika::SpeedButton1Click); });
    // wLogice cannot pass an argument, so the round trip is written out. The row is taken before
    // zLogiki, which may clear the list and so delete the item that i points to.
    connect(lbMiasta, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) {
        doLogiki();
        Logika.lbMiastaClick(lbMiasta->row(i));
        zLogiki();
    });
    connect(SLUlice, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) {
        doLogiki();
        Logika.SLUliceClick(SLUlice->row(i));
        zLogiki();
    });
    connect(Button1, &QPushButton::clicked, this, &TOMapa_SzukajAdresu::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TOMapa_SzukajAdresu::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TOMapa_SzukajAdresu::Button3Click);
    Logika.FormCreate();
    // FormCreate's texts must be in the boxes before the window is shown: FormShow's round trip
    // begins with doLogiki, which would replace them with the empty boxes' texts.
    zLogiki();
}

void TOMapa_SzukajAdresu::doLogiki()
{
    Logika.Kraj = eKraj->currentText();
    Logika.Miasto = eMiasto->text();
    Logika.Ulica = eUlica->text();
    Logika.Nr = eNR->text();
    Logika.Kod = eZIP->text();
    Logika.Google = eGoogle->text();
}

void TOMapa_SzukajAdresu::zLogiki()
{
    ustawListe(eKraj, Logika.ListaKrajow);
    ustawTekst(eKraj, Logika.Kraj);
    ustawTekst(eMiasto, Logika.Miasto);
    ustawTekst(eUlica, Logika.Ulica);
    ustawTekst(eNR, Logika.Nr);
    ustawTekst(eZIP, Logika.Kod);
    ustawTekst(eGoogle, Logika.Google);
    const QSignalBlocker b1(lbMiasta), b2(SLUlice);
    QStringList miasta, ulice;
    for (int i = 0; i < lbMiasta->count(); ++i)
        miasta.append(lbMiasta->item(i)->text());
    for (int i = 0; i < SLUlice->count(); ++i)
        ulice.append(SLUlice->item(i)->text());
    // The lists are refilled only when their rows differ, which keeps the scroll position and the
    // street highlighted by the user.
    if (miasta != Logika.ListaMiast) {
        lbMiasta->clear();
        lbMiasta->addItems(Logika.ListaMiast);
    }
    // Set after the refill, since clear() drops the current row, and set even when the list is
    // unchanged, so the logic's choice always wins; -1 leaves no current row. The street list has
    // no such field, so a refill there loses its highlight.
    lbMiasta->setCurrentRow(Logika.WybranaLinia);
    if (ulice != Logika.ListaUlic) {
        SLUlice->clear();
        SLUlice->addItems(Logika.ListaUlic);
    }
}

void TOMapa_SzukajAdresu::wLogice(void (TMapa_SzukajAdresuLogika::*krok)())
{
    doLogiki();
    (Logika.*krok)();
    zLogiki();
}

void TOMapa_SzukajAdresu::showEvent(QShowEvent *event)
{
    wLogice(&TMapa_SzukajAdresuLogika::FormShow);
    QDialog::showEvent(event);
}

// The step runs before eMiasto itself gets the event, which is then passed on as usual.
bool TOMapa_SzukajAdresu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == eMiasto && event->type() == QEvent::FocusOut)
        wLogice(&TMapa_SzukajAdresuLogika::MiastoExit);
    return QDialog::eventFilter(watched, event);
}

void TOMapa_SzukajAdresu::Button1Click()
{
    doLogiki();
    const bool zamknij = Logika.Szukaj();
    zLogiki();
    if (zamknij)
        accept();
}

void TOMapa_SzukajAdresu::Button2Click()
{
    doLogiki();
    Logika.ZapiszAdres();
}

// Unlike TOMapa_SzukajAdresu2, nothing is cleared here, so OdczytajAdres starts with the texts now
// in the boxes and they stay unless it changes them.
void TOMapa_SzukajAdresu::Button3Click()
{
    doLogiki();
    Logika.OdczytajAdres();
    zLogiki();
}

// --- the engine's windows ------------------------------------------------------------------------

void zainstalujOknaSzukaniaAdresu(
        std::function<QWidget *(const QString &klasa)> pokazNiemodalne,
        std::function<std::optional<QString>(const QString &podpis, int maxDlugosc)> wprowadzTekst)
{
    // Taken by reference, so the assignments below replace the hooks in the engine's shared
    // object.
    velmo::mapy::OknaSzukaniaAdresu &o = velmo::mapy::oknaSzukaniaAdresu();
    o.modalnie = [](bool starsze, TOMapaWektorowa &silnik) -> std::optional<TRekAdresPozycji> {
        QWidget *rodzic = QApplication::activeWindow();
        if (starsze) {
            TOMapa_SzukajAdresu okno(rodzic);
            // The engine has to be set before exec(), because exec() shows the window and FormShow
            // runs then.
            okno.Logika.Silnik = &silnik;
            okno.exec();
            // The flag decides, not exec()'s return value: only 1 gives an address and anything
            // else gives nullopt. Wynik is copied out before the dialog, a local object, is
            // destroyed.
            if (okno.Logika.WynikFlaga == 1)
                return okno.Logika.Wynik;
            return std::nullopt;
        }
        TOMapa_SzukajAdresu2 okno(rodzic);
        okno.Logika.Silnik = &silnik;
        okno.exec();
        if (okno.Logika.WynikFlaga == 1)
            return okno.Logika.Wynik;
        return std::nullopt;
    };
    // Returns true only if a window took the pick routine. A missing callback, a null window or
    // one of another class gives false, and qobject_cast accepts null. The callback is captured by
    // copy, as the hook outlives this function.
    o.niemodalnie = [pokazNiemodalne](bool starsze, TOMapaWektorowa &silnik,
                                      velmo::mapy::WyborAdresu wybor) {
        if (!pokazNiemodalne)
            return false;
        QWidget *w = pokazNiemodalne(starsze ? QStringLiteral("TOMapa_SzukajAdresu")
                                             : QStringLiteral("TOMapa_SzukajAdresu2"));
        if (auto *d = qobject_cast<TOMapa_SzukajAdresu *>(w)) {
            // The window keeps the engine's address after this call, so the engine must live as
            // long as the window may use it. Only one of the two casts can succeed, so wybor is
            // moved from once at most.
            d->Logika.Silnik = &silnik;
            d->Logika.UstawWybor(std::move(wybor));
            return true;
        }
        if (auto *d = qobject_cast<TOMapa_SzukajAdresu2 *>(w)) {
            d->Logika.Silnik = &silnik;
            d->Logika.UstawWybor(std::move(wybor));
            return true;
        }
        return false;
    };
    o.wprowadzTekst = std::move(wprowadzTekst);
}
