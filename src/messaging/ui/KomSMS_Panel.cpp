/*
 * Runs the SMS window: it sends the typed message, shows the conversation with the current number,
 * and keeps a tree of contacts with their messages. Dane does the sending and polling and calls
 * back into the window, while a one-second timer drives the polling, the delayed number lookup,
 * the counters and the alarm. OdswiezRozmowe is the centre: it rebuilds the conversation for the
 * number in eNrTel and passes new messages on to the tree. Two counters guard the fields:
 * LicznikNumeru delays the lookup while a number is being typed, and LicznikPisania keeps message
 * text from being overwritten. Closing hides the window and stops the timer; showing it again
 * rebuilds the phone book and the tree.
 */
#include "messaging/ui/KomSMS_Panel.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/RoboczeKontrolki.h"
#include "messaging/KomSMS_Pomoce.h"
#include "messaging/ui/KomSMSPanel_Opcje.h"
#include "messaging/ui/KomSMS_MultiWys.h"
#include "messaging/ui/KomSMS_Raport.h"
#include "messaging/ui/MB_WyszCentralke.h"
#include "platform/ProgramFolder.h"
#include "shell/GeneratorDzwiekow.h"
#include "shell/WyborPojazdow2.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzTekst.h"
#include "shell/ui/WyborPojazdow2.h"
#include "shell/ui/WyborZListy.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Pojazdy.h"
#include "tables/BXML_SzablonySMS.h"
#include "tables/ui/WyborZBazyXMLPojedynczy.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Shared by the received rows of the conversation and the background of mOdp, so a reply has the
// same colour in both places.
const QColor kSmsZolty(255, 255, 204);

QString smsTekstCzasu(TDateTime t)
{
    return QString::fromLatin1(Robocze::DataCzasTekst(t));
}

// The owner-drawn cells of the two grids: the conversation (sent on white, received on pale
// yellow, the text in up to three lines) and the received list (short time, the name in green).
class TRysowanieSMS : public QStyledItemDelegate
{
public:
    TRysowanieSMS(const TModelLiniiSMS *model, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_model(model)
    {}
    // Draws straight from the model's record, not through data(), so a change to the displayed
    // texts has to be made in both places. The model's listaOdebranych flag picks which of the two
    // layouts is drawn.
    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const KomSMS::TRekEkran *l = m_model->linia(index.row());
        if (!l)
            return;
        p->save();
        const QRect r = option.rect;
        p->setFont(option.font);
        if (m_model->listaOdebranych) {
            p->fillRect(r, (option.state & QStyle::State_Selected) ? QColor(225, 225, 225)
                                                                   : QColor(Qt::white));
            const QRect t = r.adjusted(3, 0, -3, 0);
            switch (index.column()) {
            case 0:
                p->setPen(Qt::black);
                p->drawText(t, Qt::AlignVCenter | Qt::AlignLeft,
                            QString::fromLatin1(Robocze::DataCzasTekstKrotki(l->Czas)));
                break;
            case 1:
                p->setPen(QColor(0, 128, 0));
                p->drawText(t, Qt::AlignVCenter | Qt::AlignLeft, l->Nazwa);
                break;
            default:
                p->setPen(Qt::black);
                // Rows of this list are 16 pixels high and hold one line, so line breaks become
                // spaces.
                p->drawText(t, Qt::AlignVCenter | Qt::AlignLeft,
                            QString(l->Tresc).replace(QLatin1Char('\n'), QLatin1Char(' ')));
            }
            p->restore();
            return;
        }
        QColor tlo = l->Rodzaj == 2 ? kSmsZolty : QColor(Qt::white);
        // A selected row keeps its own colour, scaled by 90, so sent and received messages can
        // still be told apart under the selection.
        if (option.state & QStyle::State_Selected) {
            const velmo::TColor c
                    = Robocze::SkalujKolor(velmo::kolorRGB(tlo.red(), tlo.green(), tlo.blue()), 90);
            tlo = QColor(velmo::kolorR(c), velmo::kolorG(c), velmo::kolorB(c));
        }
        p->fillRect(r, tlo);
        p->setPen(Qt::black);
        const QFontMetrics fm(option.font);
        // drawText with a point expects the baseline. Adding the ascent lets the offsets below be
        // counted from the top of the row. Text lines start at 1, 13 and 25, and the arrow and the
        // time use 13, which puts them level with the middle line.
        const int linia = fm.ascent();
        if (index.column() == 0) {
            p->drawText(r.left() + 2, r.top() + 13 + linia,
                        l->Rodzaj == 1 ? QStringLiteral("->") : QStringLiteral("<-"));
        } else if (index.column() == 1) {
            p->drawText(r.left() + 2, r.top() + 13 + linia, smsTekstCzasu(l->Czas));
        } else {
            // "A\r\nB" becomes "A B" before the text is measured, so a line break in the message
            // does not use up one of the cell's lines.
            const QString tekst = QString(l->Tresc)
                                          .replace(QLatin1Char('\r'), QString())
                                          .replace(QLatin1Char('\n'), QLatin1Char(' '));
            // The split measures with the same font that draws, so the lines fit the column's
            // present width and change when the column is resized.
            const QStringList linie = KomSMS::DzielNaLinie(
                    tekst, r.width(), [&](const QString &s) { return fm.horizontalAdvance(s); });
            for (int i = 0; i < linie.size(); ++i)
                p->drawText(r.left() + 2, r.top() + 1 + 12 * i + linia, linie[i]);
        }
        p->restore();
    }

private:
    const TModelLiniiSMS *m_model;
};

QPushButton *smsPrzycisk(QWidget *p, const char *nazwa, const QString &tekst,
                         const QString &podpowiedz = {})
{
    auto *b = new QPushButton(tekst, p);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setToolTip(podpowiedz);
    b->setAutoDefault(false);
    return b;
}

QToolButton *smsSzybki(QWidget *p, const char *nazwa, const QString &tekst,
                       const QString &podpowiedz)
{
    auto *b = new QToolButton(p);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setText(tekst);
    b->setToolTip(podpowiedz);
    return b;
}

QLabel *smsEtykieta(QWidget *p, const QString &tekst)
{
    auto *l = new QLabel(tekst, p);
    l->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return l;
}

} // namespace

// Gives the plain text of a cell for users of the model other than the delegate; the columns mean
// different things in the two lists, as in the delegate.
QVariant TModelLiniiSMS::data(const QModelIndex &index, int role) const
{
    const KomSMS::TRekEkran *l = linia(index.row());
    if (!l || role != Qt::DisplayRole)
        return {};
    if (listaOdebranych) {
        switch (index.column()) {
        case 0:
            return QString::fromLatin1(Robocze::DataCzasTekstKrotki(l->Czas));
        case 1:
            return l->Nazwa;
        default:
            return l->Tresc;
        }
    }
    switch (index.column()) {
    case 0:
        return l->Rodzaj == 1 ? QStringLiteral("->") : QStringLiteral("<-");
    case 1:
        return smsTekstCzasu(l->Czas);
    default:
        return l->Tresc;
    }
}

TOKomSMS_Panel::TOKomSMS_Panel(QWidget *owner)
    : TOKomSMS_Panel(owner, TKomSMS_PanelDane::TUslugi{})
{}

// The order matters. The options come first because Dane needs the number of months from their
// control; Dane comes before zbuduj because the received grid's model is built on
// Dane->ListaOdebranych; the timer starts last, since its tick uses both Dane and the controls.
TOKomSMS_Panel::TOKomSMS_Panel(QWidget *owner, TKomSMS_PanelDane::TUslugi uslugi)
    : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("TOKomSMS_Panel"));
    setWindowTitle(QStringLiteral("SMS kontakt"));
    Opcje = new TOKomSMSPanel_Opcje(this);
    Opcje->FormCreate();
    const int miesiace = TKomSMSPanelOpcje::MiesiaceZTekstu(Opcje->eHistoriaKonwersacji->text());
    Dane = std::make_unique<TKomSMS_PanelDane>(miesiace, std::move(uslugi));
    // Dane reaches the window through these three callbacks, so it needs no knowledge of the
    // controls.
    Dane->NazwaDlaNumeru = [this](const QString &n) {
        return KsiazkaTelefonow.NazwaDlaNumeru(n);
    };
    Dane->OdswiezRozmowe = [this] {
        OdswiezRozmowe();
    };
    // The new message is at the end of the list, so the last row is selected and scrolled into
    // view.
    Dane->PoOdebraniu = [this] {
        m_odebrane->odswiez();
        const int last = m_odebrane->rowCount() - 1;
        eListaSMS->selectRow(last);
        eListaSMS->scrollToBottom();
    };
    // The sound, the modal dialogs and the button's attention mark go through replaceable
    // functions; the defaults for the sound and the mark do nothing when their global object does
    // not exist.
    OdtworzDzwiek = [](const QString &plik) {
        if (OGeneratorDzwiekow)
            OGeneratorDzwiekow->OdtworzDzwiek(plik);
    };
    PokazModalnie = [](QDialog *okno) {
        okno->exec();
    };
    UwagaPrzycisku = [this](bool uwaga) {
        if (OOGlowneVL)
            OOGlowneVL->UstawUwagePrzyciskuOkna(this, uwaga);
    };
    zbuduj();

    // the designed size, or the stored one when the screen holds it; centred
    QSize rozmiar(kSzerokosc, kWysokosc);
    const QScreen *ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    bool blad = false;
    // Without a screen, 4096 by 4096 stands in as the limit. A stored size that cannot be read or
    // used comes back invalid, and the designed size stays.
    const QSize zapisany = KomSMS::CzytajRozmiar(ekran ? ekran->size() : QSize(4096, 4096), &blad);
    if (blad)
        QApplication::beep();
    if (zapisany.isValid())
        rozmiar = zapisany;
    resize(rozmiar);
    // For a 700 by 500 window in a free area of 1920 by 1040 starting at 0,0 this gives 610,270.
    // The resize has to come first, since rect() is taken after it.
    if (ekran)
        move(ekran->availableGeometry().center() - rect().center());
    Robocze::UstawGradientyFormy(this);

    // The counters in Timer1Timer count ticks, so this interval makes them seconds: 90 in
    // LicznikPisania is a minute and a half.
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TOKomSMS_Panel::Timer1Timer);
    Timer1.start();
}

TOKomSMS_Panel::~TOKomSMS_Panel()
{
    // Timer1Timer dereferences Dane, so no tick may follow its destruction.
    Timer1.stop();
    // the sender thread's last calls reach the tables and this window: it goes first
    Dane.reset();
}

// Creates the controls without placing them; FormResize gives them their geometry and finds
// lNumer, lNazwa and lKol by object name, so those names must stay as they are. The signals are
// connected after the controls are set up, so the setup itself does not run the handlers.
void TOKomSMS_Panel::zbuduj()
{
    auto *lNumer = smsEtykieta(this, QStringLiteral("Numer Tel.:"));
    lNumer->setObjectName(QStringLiteral("lNumer"));
    eNrTel = new QLineEdit(this);
    eNrTel->setObjectName(QStringLiteral("eNrTel"));
    eNrTel->setMaxLength(KomSMS::TRekEkran::kNumer);
    SpeedButton1 = smsSzybki(this, "SpeedButton1", QStringLiteral("K"),
                             QStringLiteral("Wybierz kierowcę"));
    SpeedButton2 = smsSzybki(this, "SpeedButton2", QStringLiteral("P"),
                             QStringLiteral("Wybierz pojazd"));
    Label2 = smsEtykieta(this, {});
    Label2->setObjectName(QStringLiteral("Label2"));
    auto *lNazwa = smsEtykieta(this, QStringLiteral("Nazwa:"));
    lNazwa->setObjectName(QStringLiteral("lNazwa"));
    eNazwa = new QLineEdit(this);
    eNazwa->setObjectName(QStringLiteral("eNazwa"));
    eNazwa->setMaxLength(KomSMS::TRekEkran::kNazwa);

    mTresc = new QPlainTextEdit(this);
    mTresc->setObjectName(QStringLiteral("mTresc"));
    mTresc->installEventFilter(this);
    Label4 = smsEtykieta(this, {});
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setAlignment(Qt::AlignVCenter | Qt::AlignRight);
    mOdp = new QPlainTextEdit(this);
    mOdp->setObjectName(QStringLiteral("mOdp"));
    mOdp->setReadOnly(true);
    QPalette pal = mOdp->palette();
    pal.setColor(QPalette::Base, kSmsZolty);
    mOdp->setPalette(pal);

    Button3 = smsPrzycisk(this, "Button3", QStringLiteral("Wyślij"));
    Button10 = smsPrzycisk(this, "Button10", QStringLiteral("Wyślij grupowo"));
    Button1 = smsPrzycisk(this, "Button1", QStringLiteral("Czyść"));
    Button4 = smsPrzycisk(this, "Button4", QStringLiteral("Wybierz"),
                          QStringLiteral("Umożliwia wybranie zapisanego wcześniej szablonu SMS"));
    Button5 = smsPrzycisk(this, "Button5", QStringLiteral("Zapisz"),
                          QStringLiteral("Zapisuje ten komunikat do szablonów SMS"));
    Button8 = smsPrzycisk(this, "Button8", QStringLiteral("GPS"),
                          QStringLiteral("Wstawia skopiowaną z mapy pozycję"));
    Button6 = smsPrzycisk(this, "Button6", QStringLiteral("Usuń"));
    // Enabled only while SzablonBiezacy holds the name of the template that was chosen or saved;
    // the code that sets or clears the one has to switch the other.
    Button6->setEnabled(false);
    bCentralka = smsPrzycisk(this, "bCentralka", QStringLiteral("Centralka"));
    bCentralka->hide();
    Button7 = smsPrzycisk(this, "Button7", QStringLiteral("Opcje"));
    Button9 = smsPrzycisk(this, "Button9", QStringLiteral("Raport"));
    Button2 = smsPrzycisk(this, "Button2", QStringLiteral("Zamknij"));
    SpeedButton3 = smsSzybki(this, "SpeedButton3", QStringLiteral("\u25be"),
                             QStringLiteral("Rozwija dodatkową listę komunikatów od wszystkich "
                                            "kierowców"));
    SpeedButton3->setCheckable(true);

    auto *lKol = smsEtykieta(this, QStringLiteral("Kolejka:"));
    lKol->setObjectName(QStringLiteral("lKol"));
    lKolejka = smsEtykieta(this, QStringLiteral("0"));
    lok = smsEtykieta(this, QStringLiteral("OK:0"));
    lbad = smsEtykieta(this, QStringLiteral("BAD:0"));

    tv = new QTreeWidget(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setHeaderHidden(true);
    tv->installEventFilter(this);
    // Mouse presses in a scrolling control arrive at its viewport and key presses at the control
    // itself, so the filter is installed on both where both matter.
    tv->viewport()->installEventFilter(this);

    // The model is built on Rozmowa itself: OdswiezRozmowe replaces the contents and then calls
    // odswiez, with no need to set the model again.
    m_rozmowa = new TModelLiniiSMS(Rozmowa, this);
    Ekran = new QTableView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->setModel(m_rozmowa);
    Ekran->setItemDelegate(new TRysowanieSMS(m_rozmowa, Ekran));
    Ekran->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->setSelectionMode(QAbstractItemView::SingleSelection);
    Ekran->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ekran->horizontalHeader()->hide();
    Ekran->verticalHeader()->hide();
    // Room for the three text lines that the delegate draws 12 pixels apart.
    Ekran->verticalHeader()->setDefaultSectionSize(40);
    Ekran->setShowGrid(true);
    // the grids' designed column widths hold their texts at the program's small grid font
    QFont maly = Ekran->font();
    maly.setPointSizeF(8);
    Ekran->setFont(maly);
    // the designed widths, widened where this system's font needs more for the time texts
    const QFontMetrics fm(maly);
    Ekran->setColumnWidth(0, std::max(16, fm.horizontalAdvance(QStringLiteral("<-")) + 6));
    Ekran->setColumnWidth(
            1, std::max(110, fm.horizontalAdvance(QStringLiteral("2026-12-28 00:00:00")) + 8));
    Ekran->setColumnWidth(2, 227);
    Ekran->viewport()->installEventFilter(this);

    m_odebrane = new TModelLiniiSMS(Dane->ListaOdebranych, this);
    // Switches both data() and the delegate to the columns of the received list: short time, name,
    // text.
    m_odebrane->listaOdebranych = true;
    eListaSMS = new QTableView(this);
    eListaSMS->setObjectName(QStringLiteral("eListaSMS"));
    eListaSMS->setModel(m_odebrane);
    eListaSMS->setItemDelegate(new TRysowanieSMS(m_odebrane, eListaSMS));
    eListaSMS->setSelectionBehavior(QAbstractItemView::SelectRows);
    eListaSMS->setSelectionMode(QAbstractItemView::SingleSelection);
    eListaSMS->setEditTriggers(QAbstractItemView::NoEditTriggers);
    eListaSMS->horizontalHeader()->hide();
    eListaSMS->verticalHeader()->hide();
    eListaSMS->verticalHeader()->setDefaultSectionSize(16);
    eListaSMS->setFont(maly);
    eListaSMS->setColumnWidth(
            0, std::max(75, fm.horizontalAdvance(QStringLiteral("26-12-28 00:00")) + 8));
    eListaSMS->setColumnWidth(1, 150);
    eListaSMS->setColumnWidth(2, 566);
    eListaSMS->setContextMenuPolicy(Qt::CustomContextMenu);
    eListaSMS->viewport()->installEventFilter(this);
    eListaSMS->hide();
    eListaSMS->setEnabled(false);
    mOdp->viewport()->installEventFilter(this);
    mTresc->viewport()->installEventFilter(this);

    // A change by the user restarts the countdown, so the lookup runs once after the last
    // keystroke and not for each digit. m_ustawianie marks changes made by the program, which must
    // not start it.
    connect(eNrTel, &QLineEdit::textChanged, this, [this] {
        if (!m_ustawianie)
            LicznikNumeru = KomSMS::kKrokiNumeru;
    });
    connect(eNazwa, &QLineEdit::textChanged, this, [this] {
        if (!m_ustawianie)
            LicznikNumeru = KomSMS::kKrokiNumeru;
    });
    // Once the text differs from the template it came from, Button6 must not delete that template.
    // This also runs when code sets the text, unless the signals of mTresc are blocked.
    connect(mTresc, &QPlainTextEdit::textChanged, this, [this] {
        SzablonBiezacy.clear();
        Button6->setEnabled(false);
        PokazLicznikZnakow();
    });
    connect(Button1, &QPushButton::clicked, this, &TOKomSMS_Panel::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
    connect(Button3, &QPushButton::clicked, this, &TOKomSMS_Panel::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TOKomSMS_Panel::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TOKomSMS_Panel::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TOKomSMS_Panel::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TOKomSMS_Panel::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TOKomSMS_Panel::Button8Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TOKomSMS_Panel::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TOKomSMS_Panel::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TOKomSMS_Panel::SpeedButton3Click);
    connect(Button9, &QPushButton::clicked, this, &TOKomSMS_Panel::Button9Click);
    connect(Button10, &QPushButton::clicked, this, &TOKomSMS_Panel::Button10Click);
    connect(bCentralka, &QPushButton::clicked, this, &TOKomSMS_Panel::bCentralkaClick);
    connect(Ekran->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) { wybranoWiersz(i.row()); });
    // A click on the row that is already current gives no currentRowChanged, so clicked is needed
    // to show that message again. A click on another row runs wybranoWiersz twice with the same
    // result.
    connect(Ekran, &QTableView::clicked, this,
            [this](const QModelIndex &i) { wybranoWiersz(i.row()); });
    connect(tv, &QTreeWidget::itemExpanded, this, &TOKomSMS_Panel::otwartoWezel);
    connect(eListaSMS, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (const KomSMS::TRekEkran *l = m_odebrane->linia(i.row())) {
            ustawNumer(l->Numer);
            OdswiezRozmowe();
        }
    });
    connect(eListaSMS, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu menu(this);
        // Empties the list on the screen; the table of received messages, from which the
        // conversation is built, is not touched.
        menu.addAction(QStringLiteral("Czyść"), this, [this] {
            Dane->ListaOdebranych.clear();
            m_odebrane->odswiez();
        });
        menu.exec(eListaSMS->viewport()->mapToGlobal(pos));
    });
    PokazLicznikZnakow();
}

// --- showing, closing, the timer -------------------------------------------------------------

void TOKomSMS_Panel::showEvent(QShowEvent *e)
{
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. It must not run FormShow, which would throw away and rebuild the tree.
    QWidget::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TOKomSMS_Panel::FormShow()
{
    // the mode flag the start-up sets when fTylkoWPX.txt lies beside the program
    const bool centralka = glowny::TylkoWPX;
    bCentralka->setVisible(centralka);
    bCentralka->setEnabled(centralka);
    // The tree's data and its widget are emptied together because their rows are matched by index.
    // Zeroing both marks makes the next OdswiezRozmowe count as a first fill. The phone book has
    // to be built before that call, which takes contact names from it.
    Drzewo.Wyczysc();
    tv->clear();
    OstatnioOdebrany = OstatnioWyslany = 0;
    ZbudujKsiazke();
    LicznikDzwieku = 0;
    m_pierwszeWypelnienie = true;
    OdswiezRozmowe();
    // closeEvent stopped the timer, so each showing starts it again.
    Timer1.start(1000);
    if (OOGlowneVL)
        OOGlowneVL->DodajPrzyciskOkna(this, {}, false, kRodzajOkna);
    FormResize();
}

void TOKomSMS_Panel::closeEvent(QCloseEvent *e)
{
    if (OOGlowneVL)
        OOGlowneVL->UsunPrzyciskOkna(this);
    // The size is stored while the window is still shown; the constructor reads it back for the
    // next instance. With the timer stopped, this window does no polling while it is hidden.
    KomSMS::ZapiszRozmiar(size());
    Timer1.stop();
    hide();
    e->ignore(); // the panel lives on
}

// The one-second heartbeat: it counts down the typing hold, polls for messages, refreshes the
// counters, finishes a delayed number lookup and repeats the alarm until WyczyscAlarm ends it.
void TOKomSMS_Panel::Timer1Timer()
{
    if (LicznikPisania > 0)
        --LicznikPisania;
    // The check box is read at each tick, so a change in the options takes hold at the next one.
    Dane->KrokOdpytania(Opcje->cbPowiadONowych->isChecked());
    lKolejka->setText(QString::number(Dane->Watek->DlugoscKolejki()));
    // These totals are atomic because the sender thread changes them while the window reads them.
    lok->setText(QStringLiteral("OK:") + QString::number(Dane->Watek->Wyslane.load()));
    lbad->setText(QStringLiteral("BAD:") + QString::number(Dane->Watek->Bledy.load()));
    QString kropki = Label2->text();
    // While a lookup is pending, KrokNumeru counts down and updates the dots that show the wait.
    // When it reports the end, the number is normalised, its name found and the conversation
    // rebuilt.
    if (KomSMS::KrokNumeru(LicznikNumeru, kropki)) {
        ustawNumer(eNrTel->text());
        OdswiezRozmowe();
    }
    Label2->setText(kropki);
    if (Dane->Alarm) {
        // Ticks 1 to 5 are silent and the sixth plays, so the sound repeats every six seconds
        // while the alarm lasts.
        if (++LicznikDzwieku > 5) {
            LicznikDzwieku = 0;
            if (OdtworzDzwiek)
                OdtworzDzwiek(QStringLiteral("alarm.wav"));
        }
        if (UwagaPrzycisku)
            UwagaPrzycisku(true);
        // the program comes back, not only the panel: a minimised main window hides its
        // windows with it
        QWidget *program = parentWidget() ? parentWidget()->window() : OOGlowneVL;
        if (program && program != this && program->isMinimized())
            program->showNormal();
        if (isMinimized())
            showNormal();
    }
}

// Ends the sound and the button's attention mark together. eventFilter calls it at each mouse or
// key press in a watched control, so it must stay cheap and harmless when no alarm is on.
void TOKomSMS_Panel::WyczyscAlarm()
{
    Dane->Alarm = false;
    if (UwagaPrzycisku)
        UwagaPrzycisku(false);
}

bool TOKomSMS_Panel::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        WyczyscAlarm();
        // The tree was opened to pick a contact; a press in the conversation means the choice is
        // made, so the tree folds up.
        if (o == Ekran->viewport() && RozwinietoZDrzewa) {
            RozwinietoZDrzewa = false;
            tv->collapseAll();
        }
    } else if (e->type() == QEvent::KeyPress) {
        WyczyscAlarm();
        if (o == mTresc) {
            auto *k = static_cast<QKeyEvent *>(e);
            // A key in the message holds its text for 90 ticks: until then wybranoWiersz will not
            // replace it with an old sent message.
            LicznikPisania = 90;
            // at most 480 typed characters (a template's text is put in whole)
            if (!k->text().isEmpty() && k->text().at(0).isPrint()
                && mTresc->toPlainText().size() >= KomSMS::kMaxZnakow
                && !mTresc->textCursor().hasSelection())
                return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// --- the phone book, the conversation, the tree --------------------------------------------------

void TOKomSMS_Panel::ZbudujKsiazke()
{
    KsiazkaTelefonow.ZbudujZPlikow();
}

// Sets number and name together without starting a new lookup, and cancels a pending one. The name
// is looked up by the field's own text, after normalising and the length limit. The conversation
// is not rebuilt here; callers that need it call OdswiezRozmowe afterwards.
void TOKomSMS_Panel::ustawNumer(const QString &numer)
{
    m_ustawianie = true;
    eNrTel->setText(TKsiazkaSMS::Normalizuj(numer));
    eNazwa->setText(KsiazkaTelefonow.NazwaDlaNumeru(eNrTel->text()));
    m_ustawianie = false;
    LicznikNumeru = 0;
    Label2->clear();
}

void TOKomSMS_Panel::OdswiezRozmowe()
{
    // Taken before ZbudujRozmowe receives the two marks, since afterwards they no longer tell a
    // first fill from a later one.
    const bool pierwsze = OstatnioOdebrany == 0 && OstatnioWyslany == 0;
    // Emptied first so the reply of the previous contact does not stay when the new conversation
    // ends with a sent message or is empty.
    mOdp->clear();
    KomSMS::TWynikRozmowy w = KomSMS::ZbudujRozmowe(
            Dane->TabelaOdebranych, Dane->TabelaWyslanych, TKsiazkaSMS::Normalizuj(eNrTel->text()),
            OstatnioOdebrany, OstatnioWyslany, KsiazkaTelefonow);
    Rozmowa = std::move(w.rozmowa);
    m_rozmowa->odswiez();
    if (!Rozmowa.empty()) {
        // The newest message is last. It is shown by a direct call as well, so the text fields do
        // not depend on the selection signal.
        Ekran->selectRow(int(Rozmowa.size()) - 1);
        Ekran->scrollToBottom();
        wybranoWiersz(int(Rozmowa.size()) - 1);
    }
    if (!w.doDrzewa.empty()) {
        // Folding a node is not reported to Drzewo by any handler here, so the real state is
        // copied from the widget before the update. The shorter of the two lists sets the limit,
        // as new nodes have no row yet.
        for (std::size_t i = 0; i < Drzewo.wezly.size() && int(i) < tv->topLevelItemCount(); ++i)
            Drzewo.wezly[i].rozwiniety = tv->topLevelItem(int(i))->isExpanded();
        KomSMS::DodajNoweDoDrzewa(Drzewo, w, Dane->Teraz(), !pierwsze);
        PokazDrzewo();
    }
}

// Brings the widget in line with Drzewo: node i belongs to top-level row i, existing rows get the
// new text and missing ones are appended. Surplus rows are not removed, so emptying Drzewo calls
// for clearing the widget too, as FormShow does.
void TOKomSMS_Panel::PokazDrzewo()
{
    // Keeps the changes made here from reaching otwartoWezel, which would change the number and
    // rebuild the conversation.
    const QSignalBlocker block(tv);
    for (std::size_t i = 0; i < Drzewo.wezly.size(); ++i) {
        const TWezelSMS &w = Drzewo.wezly[i];
        QTreeWidgetItem *item = int(i) < tv->topLevelItemCount() ? tv->topLevelItem(int(i))
                                                                 : new QTreeWidgetItem(tv);
        item->setText(0, w.tekst);
        // A contact's messages become rows when its node opens: the first fill of thousands of
        // contacts makes only their nodes, each with its arrow.
        item->setChildIndicatorPolicy(w.dzieci.empty()
                                              ? QTreeWidgetItem::DontShowIndicatorWhenChildless
                                              : QTreeWidgetItem::ShowIndicator);
        // A node that is open or was filled once must follow the new messages; the others wait
        // until they are opened.
        if (item->isExpanded() || item->childCount() > 0)
            wypelnijWezel(item, w);
    }
}

// Makes the rows under a contact match its messages while reusing those already there. With 5 rows
// and 3 messages the last two rows go and three are rewritten; with 3 rows and 5 messages two are
// added.
void TOKomSMS_Panel::wypelnijWezel(QTreeWidgetItem *item, const TWezelSMS &w)
{
    // takeChild hands the row over to the caller, so it has to be deleted here.
    while (item->childCount() > int(w.dzieci.size()))
        delete item->takeChild(item->childCount() - 1);
    for (std::size_t c = 0; c < w.dzieci.size(); ++c) {
        QTreeWidgetItem *child
                = int(c) < item->childCount() ? item->child(int(c)) : new QTreeWidgetItem(item);
        child->setText(0, w.dzieci[c].Tekst());
    }
}

// Opening a contact fills in its rows, reduces its title to the plain name, and switches the panel
// to that contact's conversation. Rows below the top level and contacts without messages are
// ignored.
void TOKomSMS_Panel::otwartoWezel(QTreeWidgetItem *item)
{
    if (!item || item->parent())
        return;
    const int i = tv->indexOfTopLevelItem(item);
    if (i < 0 || std::size_t(i) >= Drzewo.wezly.size()
        || Drzewo.wezly[std::size_t(i)].dzieci.empty())
        return;
    {
        // Blocked only while the rows are made.
        const QSignalBlocker block(tv);
        wypelnijWezel(item, Drzewo.wezly[std::size_t(i)]);
    }
    const QString nazwa = KomSMS::NazwaWezla(item->text(0));
    item->setText(0, nazwa);
    // The shortened title goes into Drzewo too, otherwise the next PokazDrzewo would bring the old
    // one back.
    if (i >= 0 && std::size_t(i) < Drzewo.wezly.size()) {
        Drzewo.wezly[std::size_t(i)].tekst = nazwa;
        Drzewo.wezly[std::size_t(i)].rozwiniety = true;
    }
    // the lookup follows four ticks later, as after typing
    eNazwa->setText(nazwa);
    eNrTel->setText(KsiazkaTelefonow.NumerDlaNazwy(nazwa));
    RozwinietoZDrzewa = false;
    OdswiezRozmowe();
    // Set once the conversation is in place; the next mouse press there then folds the tree in
    // eventFilter.
    RozwinietoZDrzewa = true;
}

// Shows the message of a row: a received one goes to mOdp, a sent one back into mTresc for reuse,
// but only when nobody has typed or chosen a text lately. OdswiezRozmowe comes through here too,
// so without that condition an incoming message could wipe out a half-written one.
void TOKomSMS_Panel::wybranoWiersz(int row)
{
    const KomSMS::TRekEkran *l = m_rozmowa->linia(row);
    if (!l)
        return;
    if (l->Rodzaj == 2) {
        mOdp->setPlainText(l->Tresc);
    } else if (LicznikPisania == 0) {
        // With the signals blocked the textChanged handler does not run, so the lines after
        // setPlainText do its work: they forget the template and refresh the counter.
        const QSignalBlocker b(mTresc);
        mTresc->setPlainText(l->Tresc);
        SzablonBiezacy.clear();
        Button6->setEnabled(false);
        PokazLicznikZnakow();
    }
}

void TOKomSMS_Panel::OtworzDlaNumeru(const QString &telefon)
{
    eNrTel->setText(telefon);
    // Set explicitly because textChanged is not emitted when the field already holds this number.
    // The name then follows from the timer, which FormShow starts if the window was hidden.
    LicznikNumeru = KomSMS::kKrokiNumeru;
    show();
    raise();
    activateWindow();
}

// --- actions ---------------------------------------------------------------------------------

void TOKomSMS_Panel::PokazLicznikZnakow()
{
    Label4->setText(QString::number(KomSMS::PozostaleZnaki(int(mTresc->toPlainText().size()))));
}

void TOKomSMS_Panel::Button1Click()
{
    mTresc->clear();
    PokazLicznikZnakow();
}

void TOKomSMS_Panel::Button3Click()
{
    // The flag and the disabled button must be in place before processEvents, which could
    // otherwise deliver a second click and send twice. That call also lets the button be repainted
    // before the send. The message text stays in the field, which the group window relies on when
    // it calls this for one recipient after another.
    Dane->Wysylanie = true;
    Button3->setEnabled(false);
    QCoreApplication::processEvents();
    QString numer = eNrTel->text();
    Dane->Wyslij(numer, mTresc->toPlainText());
    // Leaves the field normalised, with the matching name, and cancels a lookup that was still
    // waiting.
    ustawNumer(numer);
    Button3->setEnabled(true);
    Dane->Wysylanie = false;
}

void TOKomSMS_Panel::Button4Click()
{
    // The table is read from its file at each click, so templates saved a moment ago are offered.
    TOBXML_SzabSMS szablony;
    szablony.Wczytaj();
    TOWyborZListy lista(this);
    lista.setWindowTitle(QStringLiteral("Wybierz"));
    for (const auto &s : szablony.Rekordy)
        lista.ListBox1->addItem(s->NZ);
    lista.exec();
    // The current row is -1 when nothing is selected; "OK" alone is not enough to go on.
    const int wiersz = lista.ListBox1->currentRow();
    if (lista.Wynik != 1 || wiersz < 0)
        return;
    const int i = szablony.ZnajdzSzablon(lista.ListBox1->item(wiersz)->text());
    if (i < 0)
        return;
    mTresc->setPlainText(szablony.Rekord(i)->TR); // the text first: it empties the name
    PokazLicznikZnakow();
    SzablonBiezacy = szablony.Rekord(i)->NZ;
    Button6->setEnabled(true);
    // Protects the chosen template like typed text, so a refresh of the conversation does not
    // replace it.
    LicznikPisania = 90;
}

void TOKomSMS_Panel::Button5Click()
{
    if (mTresc->toPlainText().isEmpty())
        return;
    const std::optional<QString> wpisana = TOWprowadzTekst::Zapytaj(
            this, QStringLiteral("Podaj nazwę szablonu"), QString(), TOBXML_SzabSMS::kNazwa);
    // No value means the question was cancelled, which differs from an empty name given with "OK".
    if (!wpisana)
        return;
    const QString nazwa = *wpisana; // an empty name is a name too
    TOBXML_SzabSMS szablony;
    szablony.Wczytaj();
    // Templates are found by name when chosen and when deleted, so a second one of the same name
    // could not be told apart from the first.
    if (szablony.ZnajdzSzablon(nazwa) >= 0) {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Szablon o takiej nazwie już istnieje"),
                               QStringLiteral("Uwaga"));
        return;
    }
    auto r = std::make_unique<TRekBXML_SzabSMS>();
    szablony.InicjujRekord(*r);
    r->NZ = nazwa;
    r->TR = mTresc->toPlainText();
    szablony.Dodaj(std::move(r));
    // If saving fails, no template becomes current and Button6 keeps its state.
    if (!szablony.Zapisz())
        return;
    SzablonBiezacy = nazwa;
    Button6->setEnabled(true);
}

void TOKomSMS_Panel::Button6Click()
{
    // The question is asked only when there is a template to delete.
    if (SzablonBiezacy.isEmpty() || !Robocze::Potwierdz())
        return;
    TOBXML_SzabSMS szablony;
    szablony.Wczytaj();
    // Looked up again in a freshly read table, as it may have been removed meanwhile. In that case
    // nothing is written and just the name is forgotten. After a failed save the name stays, so
    // the deletion can be tried again.
    const int i = szablony.ZnajdzSzablon(SzablonBiezacy);
    if (i >= 0) {
        szablony.Usun(i);
        if (!szablony.Zapisz())
            return;
    }
    SzablonBiezacy.clear();
    Button6->setEnabled(false);
}

void TOKomSMS_Panel::Button7Click()
{
    Opcje->exec();
}

void TOKomSMS_Panel::Button8Click()
{
    if (!oglowny)
        return;
    const QString gps = KomSMS::TekstGPS(oglowny->SchowekSzerokosc, oglowny->SchowekDlugosc);
    if (gps.isEmpty())
        return;
    // The position goes to the end of the text, not to the cursor. Setting the text runs the
    // textChanged handler, so a current template is forgotten.
    mTresc->setPlainText(mTresc->toPlainText() + gps);
    PokazLicznikZnakow();
}

// Lets the user pick a driver and gives the stored telephone. No value means that the picker does
// not exist, that nothing was chosen, or that the chosen id is no longer in the table; a driver
// without a number gives an empty text instead.
std::optional<QString> KomSMS::TelefonWybranegoKierowcy()
{
    if (!OWyborZBazyXMLPojedynczy)
        return std::nullopt;
    OWyborZBazyXMLPojedynczy->WypelnijKierowcami();
    const std::int32_t id = OWyborZBazyXMLPojedynczy->ShowModal();
    if (id <= 0)
        return std::nullopt;
    TOBXML_Kierowcy kierowcy;
    kierowcy.WczytajINapraw();
    const TRekKierowcy *k = kierowcy.KierowcaWgId(id);
    if (!k)
        return std::nullopt;
    return k->S_T1;
}

std::optional<QString> KomSMS::TelefonWybranegoPojazdu()
{
    if (!OWyborPojazdow2)
        return std::nullopt;
    // The picker's result is left in its Dane: Wynik tells whether a vehicle was chosen, and
    // WybranySN is the key for finding it in the freshly read table.
    velmo::wybierzJedenPojazd(OWyborPojazdow2->Dane, [] { OWyborPojazdow2->exec(); });
    if (OWyborPojazdow2->Dane.Wynik <= 0)
        return std::nullopt;
    TOBXML_Pojazdy pojazdy;
    pojazdy.Wczytaj();
    const TRekPojazdy *p = pojazdy.PojazdWgSN(OWyborPojazdow2->Dane.WybranySN);
    if (!p)
        return std::nullopt;
    return p->TK1;
}

void TOKomSMS_Panel::SpeedButton1Click()
{
    const std::optional<QString> telefon = KomSMS::TelefonWybranegoKierowcy();
    if (!telefon)
        return;
    // Works like ustawNumer but puts the number in the field as it is stored, without normalising.
    // OdswiezRozmowe normalises for itself, so the conversation is found all the same.
    m_ustawianie = true;
    eNrTel->setText(*telefon);
    eNazwa->setText(KsiazkaTelefonow.NazwaDlaNumeru(*telefon));
    m_ustawianie = false;
    LicznikNumeru = 0;
    Label2->clear();
    OdswiezRozmowe();
}

void TOKomSMS_Panel::SpeedButton2Click()
{
    const std::optional<QString> telefon = KomSMS::TelefonWybranegoPojazdu();
    if (!telefon)
        return;
    // As for a driver: the guard keeps the two setText calls from starting a delayed lookup, which
    // would repeat what is done here at once.
    m_ustawianie = true;
    eNrTel->setText(*telefon);
    eNazwa->setText(KsiazkaTelefonow.NazwaDlaNumeru(*telefon));
    m_ustawianie = false;
    LicznikNumeru = 0;
    Label2->clear();
    OdswiezRozmowe();
}

void TOKomSMS_Panel::Button9Click()
{
    TOKomSMS_Raport raport(this);
    // The report opens with the panel's present number already filled in.
    raport.eNrTel->setText(eNrTel->text());
    PokazModalnie(&raport);
}

void TOKomSMS_Panel::Button10Click()
{
    // The group window has no text of its own and sends what stands in mTresc, so there must be a
    // message before it opens.
    if (mTresc->toPlainText().isEmpty()) {
        Robocze::KomunikatOkna(0, 0,
                               QStringLiteral("Proszę najpierw utworzyć komunikat do wysłania"),
                               QStringLiteral("Uwaga"));
        return;
    }
    if (!MultiWys)
        MultiWys = new TOKomSMS_MultiWys(this);
    MultiWys->show();
    MultiWys->raise();
    MultiWys->activateWindow();
}

void TOKomSMS_Panel::bCentralkaClick()
{
    TOMB_WyszCentralke szukaj(this);
    PokazModalnie(&szukaj);
    // Empty when the search was closed without a choice; the number and the text then stay as they
    // were.
    if (!szukaj.Wybrana)
        return;
    // the chosen unit's own columns: a name holding ";" cannot shift the code or the number
    eNrTel->setText(szukaj.Wybrana->Telefon);
    mTresc->setPlainText(KomSMS::WstawKodCentralki(mTresc->toPlainText(), szukaj.Wybrana->Kod));
    PokazLicznikZnakow();
}

void TOKomSMS_Panel::SpeedButton3Click()
{
    const bool on = !eListaSMS->isVisible();
    eListaSMS->setVisible(on);
    eListaSMS->setEnabled(on);
    SpeedButton3->setChecked(on);
    // Needed after the change of visibility, because FormResize asks isVisible to decide whether
    // the list takes its strip at the bottom.
    FormResize();
}

// --- layout ----------------------------------------------------------------------------------

void TOKomSMS_Panel::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    FormResize();
}

// Places the controls for the present size: input on the left, template buttons in the middle,
// tree and conversation on the right, the bottom buttons below. The std::max floors keep sizes
// positive in a very small window. The worked numbers below are for 700 by 500 with the received
// list hidden.
void TOKomSMS_Panel::FormResize()
{
    constexpr int bw = 75, bh = 25, eh = 23;
    const int w = width();
    int h = height();
    if (eListaSMS->isVisible()) {
        eListaSMS->setGeometry(5, h - 104, w - 10, 100);
        // The rest of the layout is computed as if the window ended above the list: 500 becomes
        // 396.
        h -= 104;
        eListaSMS->setColumnWidth(2, std::max(40, eListaSMS->width() - eListaSMS->columnWidth(0)
                                                          - eListaSMS->columnWidth(1) - 28));
    }
    const int dol = h - 28; // the bottom buttons' top
    Button2->setGeometry((w - bw) / 2, dol, bw, bh);
    // Button2 starts at 312, so the right column starts at 382 and the template buttons at 317;
    // those are 60 wide, which leaves a gap of 5. The left fields get 317 - 9 - 8 = 300.
    const int prawa = Button2->x() + 70; // the right-hand column
    const int szablony = prawa - 65;     // the template buttons
    const int lewa = 8;
    const int szer = std::max(80, szablony - 9 - lewa);

    // number and name on the first line
    auto *lNumer = findChild<QLabel *>(QStringLiteral("lNumer"));
    auto *lNazwa = findChild<QLabel *>(QStringLiteral("lNazwa"));
    const int y0 = 6;
    lNumer->setGeometry(lewa, y0, 70, eh);
    eNrTel->setGeometry(lewa + 72, y0, 112, eh);
    SpeedButton1->setGeometry(eNrTel->geometry().right() + 3, y0, eh, eh);
    SpeedButton2->setGeometry(SpeedButton1->geometry().right() + 2, y0, eh, eh);
    Label2->setGeometry(SpeedButton2->geometry().right() + 4, y0, 30, eh);
    // right() is x plus width minus one, so the visible gaps on this line are one pixel smaller
    // than the numbers added.
    const int xn = Label2->geometry().right() + 4;
    lNazwa->setGeometry(xn, y0, 44, eh);
    // the name runs over the right-hand column too: the tree starts below this line
    eNazwa->setGeometry(xn + 46, y0, std::max(60, w - 5 - (xn + 46)), eh);

    const int top = 34;
    // The message and the reply share the left side about equally: with dol 472 the message is 201
    // high and ends at 235. The button row follows at 240, and the reply starts at 270 with a
    // height of 193.
    const int hT = std::max(30, (dol - top - 35) / 2);
    mTresc->setGeometry(lewa, top, szer, hT);
    const int yw = hT + 39;
    Button3->setGeometry(lewa, yw, bw, bh);
    Button1->setGeometry(lewa + szer - bw, yw, bw, bh);
    Label4->setGeometry(Button1->x() - 50, yw, 44, bh);
    const int srodek = (Button3->geometry().right() + Label4->x()) / 2;
    Button10->setGeometry(srodek - 55, yw, 110, bh);
    const int yo = hT + 69;
    mOdp->setGeometry(lewa, yo, szer, std::max(20, dol - 9 - yo));

    int yb = top;
    // The tops are 34, 64, 94, 124 and 154. bCentralka is last, so hiding it leaves no hole in the
    // column.
    for (QPushButton *b : {Button4, Button5, Button8, Button6, bCentralka}) {
        b->setGeometry(szablony, yb, 60, bh);
        yb += bh + 5;
    }

    Button7->setGeometry(lewa, dol, bw, bh);
    Button9->setGeometry(lewa + bw + 5, dol, bw, bh);
    SpeedButton3->setGeometry(Button9->geometry().right() + 6, dol, bh, bh);

    const int szerPrawa = std::max(100, w - 5 - prawa);
    // The tree gets seven tenths of the height left after 72 pixels for the other rows: 0.7 of 428
    // rounds to 300. The conversation starts at 339 and is 123 high, and the counters come below
    // it at 465.
    const int hTv = int(std::lround(0.7 * (h - 72)));
    tv->setGeometry(prawa, top, szerPrawa, hTv);
    Ekran->setGeometry(prawa, top + hTv + 5, szerPrawa, std::max(40, h - hTv - 77));
    // The text column takes what the two fixed ones leave, less 28 for the frame and the scroll
    // bar, so no sideways scrolling is needed unless the floor of 40 applies.
    Ekran->setColumnWidth(
            2, std::max(40, Ekran->width() - Ekran->columnWidth(0) - Ekran->columnWidth(1) - 28));
    auto *lKol = findChild<QLabel *>(QStringLiteral("lKol"));
    const int ys = Ekran->geometry().bottom() + 4;
    lKol->setGeometry(prawa, ys, 50, eh);
    lKolejka->setGeometry(prawa + 52, ys, 40, eh);
    lok->setGeometry(prawa + 96, ys, 70, eh);
    lbad->setGeometry(prawa + 170, ys, 70, eh);
}
