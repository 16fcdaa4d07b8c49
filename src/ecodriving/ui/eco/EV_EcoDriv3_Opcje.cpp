/*
 * Builds the "Parametry" dialog and keeps its widgets in step with the control state K of the
 * logic object. Edits travel from the widgets into K or into a method of the logic; when the logic
 * signals kontrolkiZmienione, pokaz writes K back into the widgets. The loop is broken by
 * listening to signals that fire for user actions only, and by m_pokazywanie for the template
 * list. A one-second timer drives the logic while the dialog is visible. The buttons ask the user
 * where needed and leave the work to the logic.
 */
#include "ecodriving/ui/eco/EV_EcoDriv3_Opcje.h"

#include "core/RoboczeKomunikaty.h"
#include "events/ObslEcoDriving3.h"
#include "platform/ui/Shots.h"
#include "shell/ui/WprowadzTekst.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

using EcoOpcjeL = TOEV_EcoDriv3_OpcjeLogika;

namespace {

QLabel *ecoEtykieta(QWidget *parent, const QString &text, int x, int y, int w)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 21);
    return l;
}

QPushButton *ecoPrzycisk(QWidget *parent, const QString &text, int x, int y, int w)
{
    auto *b = new QPushButton(text, parent);
    b->setGeometry(x, y, w, 27);
    return b;
}

// Sets the text only when it differs, so that an edit being typed in keeps its cursor.
void ecoUstawTekst(QLineEdit *e, const QString &text)
{
    if (e->text() != text)
        e->setText(text);
}

} // namespace

// The controls are created before kontrolkiZmienione is connected and before the first pokaz,
// since pokaz writes to each of them without null checks. The logic is a child of the dialog and
// is deleted with it.
TOEV_EcoDriv3_Opcje::TOEV_EcoDriv3_Opcje(QWidget *parent, const QString &folder)
    : QDialog(parent)
    , m_logika(new TOEV_EcoDriv3_OpcjeLogika(this, folder))
{
    setWindowTitle(QStringLiteral("Parametry"));
    setModal(true);
    utworzKontrolki();
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TOEV_EcoDriv3_Opcje::Timer1Timer);
    connect(m_logika, &TOEV_EcoDriv3_OpcjeLogika::kontrolkiZmienione, this,
            &TOEV_EcoDriv3_Opcje::pokaz);
    pokaz();
}

TOEV_EcoDriv3_Opcje::~TOEV_EcoDriv3_Opcje() = default;

QLineEdit *TOEV_EcoDriv3_Opcje::edycja(QWidget *parent, int x, int y, int w)
{
    auto *e = new QLineEdit(parent);
    e->setGeometry(x, y, w, 22);
    return e;
}

void TOEV_EcoDriv3_Opcje::utworzKontrolki()
{
    setFixedSize(800, 600);
    for (int n = 0; n < 10; ++n) {
        // Indicators are numbered from 1 and the arrays from 0, so box n = 0 carries the name of
        // indicator 1. The boxes are 55 pixels apart: the tenth starts at y = 5 + 55 * 9 = 500.
        auto *gb = new QGroupBox(TOObslEcoDriving3::NazwaWskaznika(n + 1), this);
        gb->setGeometry(5, 5 + 55 * n, 301, 51);
        gbParametry[size_t(n)] = gb;
        ecoEtykieta(gb, QStringLiteral("Waga: "), 8, 22, 40);
        ecoEtykieta(gb, QStringLiteral("% [0]:"), 104, 22, 42);
        ecoEtykieta(gb, QStringLiteral("% [10]:"), 204, 22, 46);
        auto &e = eParametry[size_t(n)];
        e[EcoOpcjeL::Waga] = edycja(gb, 48, 21, 48);
        e[EcoOpcjeL::Punkt0] = edycja(gb, 146, 21, 50);
        e[EcoOpcjeL::Punkt10] = edycja(gb, 250, 21, 45);
        // The loop visits slots 0 to 2, so Waga, Punkt0 and Punkt10 must be exactly these three
        // indices; a slot left unfilled would be a null edit here.
        for (int j = 0; j < 3; ++j) {
            QLineEdit *ed = e[size_t(j)];
            ed->installEventFilter(this);
            // textEdited fires for typing but not for setText, so pokaz can fill the edits without
            // writing back into K. The indices are captured by value because the loop variables
            // are gone when the signal comes.
            connect(ed, &QLineEdit::textEdited, this, [this, n, j](const QString &t) {
                m_logika->K.Edycje[size_t(n)][size_t(j)] = t;
            });
        }
    }

    // the longest name does not fit the designed width in every font: all ten titles get the one
    // size at which it fits, instead of one being cut; the controls inside keep the dialog's font
    QFont tytul = font();
    // The font is captured by reference, so each call measures the titles at the size the loop
    // below has reached.
    auto szerokosc = [&tytul, this] {
        int w = 0;
        for (QGroupBox *gb : gbParametry)
            w = std::max(w, QFontMetrics(tytul).horizontalAdvance(gb->title()));
        return w;
    };
    // The limit is the box width less 8 pixels, 293. From 9 points the loop tries 8.5, 8, 7.5 and
    // 7 and stops at the first size that fits; at 7 it stops even if a title is still wider.
    while (tytul.pointSizeF() > 7 && szerokosc() > 301 - 8)
        tytul.setPointSizeF(tytul.pointSizeF() - 0.5);
    QFont wnetrze = font();
    wnetrze.setPointSizeF(wnetrze.pointSizeF()); // set explicitly, so that it is not inherited
    for (QGroupBox *gb : gbParametry) {
        gb->setFont(tytul);
        for (QWidget *child : gb->findChildren<QWidget *>())
            child->setFont(wnetrze);
    }

    lbSzablony = new QListWidget(this);
    lbSzablony->setGeometry(317, 8, 174, 508);
    connect(lbSzablony, &QListWidget::currentRowChanged, this, [this](int row) {
        // currentRowChanged also fires when pokaz rebuilds the list or sets its row, and with -1
        // when the list is emptied. Neither is a choice of the user, so neither reaches KlikListy.
        if (!m_pokazywanie && row >= 0)
            m_logika->KlikListy(row);
    });
    bDodaj = ecoPrzycisk(this, QStringLiteral("Dodaj"), 317, 522, 85);
    bUsun = ecoPrzycisk(this, QStringLiteral("Usuń"), 406, 522, 85);
    connect(bDodaj, &QPushButton::clicked, this, &TOEV_EcoDriv3_Opcje::bDodajClick);
    connect(bUsun, &QPushButton::clicked, this, &TOEV_EcoDriv3_Opcje::bUsunClick);

    ecoEtykieta(this, QStringLiteral("Przypisanie parametrów do profilu jazdy:"), 502, 6, 290);
    const QString profile[3]
            = {QStringLiteral("Miejski:"), QStringLiteral("Drogowy:"), QStringLiteral("Mieszany:")};
    // Builds the box of one vehicle class. The edits come as references to the member pointers,
    // which are assigned here; the fields of K come as member pointers, which the handlers keep by
    // value. The slots of a class must be consecutive and in the order of the captions: with
    // pierwszy = 3 the rows would take slots 3, 4 and 5.
    auto klasa = [&](const QString &caption, int y, int pierwszy, QLineEdit *&maxV,
                     QLineEdit *&przedost, QString EcoOpcjeL::Kontrolki::*poleMaxV,
                     QString EcoOpcjeL::Kontrolki::*polePrzedost) {
        auto *gb = new QGroupBox(caption, this);
        gb->setGeometry(500, y, 292, 170);
        for (int i = 0; i < 3; ++i) {
            ecoEtykieta(gb, profile[i], 10, 24 + 28 * i, 70);
            auto *cb = new QComboBox(gb);
            cb->setGeometry(82, 23 + 28 * i, 198, 23);
            const int slot = pierwszy + i;
            cbProfile[size_t(slot)] = cb;
            // activated is sent for a choice by the user and not for setCurrentIndex, so pokaz
            // does not trigger it. The logic gets the template's name, not its index.
            connect(cb, &QComboBox::activated, this,
                    [this, cb, slot](int) { m_logika->WyborProfilu(slot, cb->currentText()); });
        }
        ecoEtykieta(gb, QStringLiteral("Waga progu MaxV:"), 10, 110, 180);
        ecoEtykieta(gb, QStringLiteral("Waga progu przedost."), 10, 138, 180);
        maxV = edycja(gb, 220, 109, 60);
        przedost = edycja(gb, 220, 137, 60);
        connect(maxV, &QLineEdit::textEdited, this, [this, poleMaxV](const QString &t) {
            m_logika->K.*poleMaxV = t;
            m_logika->ZmianaUstawienia();
        });
        connect(przedost, &QLineEdit::textEdited, this, [this, polePrzedost](const QString &t) {
            m_logika->K.*polePrzedost = t;
            m_logika->ZmianaUstawienia();
        });
    };
    klasa(QStringLiteral("Pojazd osobowy:"), 30, EcoOpcjeL::OsobowyMiejski, eOsobMaxV,
          eOsobPrzedost, &EcoOpcjeL::Kontrolki::WagaOsobMaxV,
          &EcoOpcjeL::Kontrolki::WagaOsobPrzedost);
    klasa(QStringLiteral("Pojazd ciężarowy:"), 208, EcoOpcjeL::CiezarowyMiejski, eCiezMaxV,
          eCiezPrzedost, &EcoOpcjeL::Kontrolki::WagaCiezMaxV,
          &EcoOpcjeL::Kontrolki::WagaCiezPrzedost);

    auto pole = [this](const QString &caption, int y, bool EcoOpcjeL::Kontrolki::*flaga) {
        auto *cb = new QCheckBox(caption, this);
        cb->setGeometry(502, y, 290, 22);
        // clicked, unlike toggled, is not sent by setChecked, so pokaz does not report a change of
        // setting. K is written first, so that ZmianaUstawienia already sees the new value.
        connect(cb, &QCheckBox::clicked, this, [this, flaga](bool on) {
            m_logika->K.*flaga = on;
            m_logika->ZmianaUstawienia();
        });
        return cb;
    };
    cbPlynne = pole(QStringLiteral("Płynne przejścia między profilami"), 388,
                    &EcoOpcjeL::Kontrolki::PlynnePrzejscia);
    cbFaktury = pole(QStringLiteral("Zużycie paliwa wg. faktur"), 412,
                     &EcoOpcjeL::Kontrolki::ZuzycieWgFaktur);
    cbBrakDanych = pole(QStringLiteral("Brak wykorzystania jako brak danych"), 436,
                        &EcoOpcjeL::Kontrolki::BrakJakoBrakDanych);
    bEksportuj = ecoPrzycisk(this, QStringLiteral("Eksportuj na serwer"), 500, 470, 292);
    bImportuj = ecoPrzycisk(this, QStringLiteral("Importuj z serwera"), 500, 502, 292);
    connect(bEksportuj, &QPushButton::clicked, this, &TOEV_EcoDriv3_Opcje::bEksportujClick);
    connect(bImportuj, &QPushButton::clicked, this, &TOEV_EcoDriv3_Opcje::bImportujClick);

    ecoEtykieta(
            this,
            QStringLiteral("Minimalna liczba ocenionych parametrów podlegających klasyfikacji: "),
            8, 566, 440);
    eMinOcenKlasyf = edycja(this, 450, 565, 40);
    // no handler of its own: the text goes to the logic, "Zastosuj" stays
    connect(eMinOcenKlasyf, &QLineEdit::textEdited, this,
            [this](const QString &t) { m_logika->K.MinimalnaLiczba = t; });
    bZastosuj = ecoPrzycisk(this, QStringLiteral("Zastosuj"), 604, 563, 90);
    bZamknij = ecoPrzycisk(this, QStringLiteral("Zamknij"), 702, 563, 90);
    connect(bZastosuj, &QPushButton::clicked, this, &TOEV_EcoDriv3_Opcje::bZastosujClick);
    connect(bZamknij, &QPushButton::clicked, this, &TOEV_EcoDriv3_Opcje::bZamknijClick);
}

// Copies the whole of K into the widgets, writing texts and lists only where they differ. This
// lets it run at any change the logic reports without disturbing the field in use.
void TOEV_EcoDriv3_Opcje::pokaz()
{
    m_pokazywanie = true;
    const EcoOpcjeL::Kontrolki &k = m_logika->K;
    for (size_t n = 0; n < 10; ++n)
        for (size_t j = 0; j < 3; ++j)
            ecoUstawTekst(eParametry[n][j], k.Edycje[n][j]);
    QStringList shown;
    for (int i = 0; i < lbSzablony->count(); ++i)
        shown.append(lbSzablony->item(i)->text());
    // Rebuilt only when the names differ, because clear() drops the current row and the scroll
    // position. The row is therefore set after this step.
    if (shown != k.Szablony) {
        lbSzablony->clear();
        lbSzablony->addItems(k.Szablony);
    }
    if (lbSzablony->currentRow() != k.WybranySzablon)
        lbSzablony->setCurrentRow(k.WybranySzablon);
    for (size_t i = 0; i < cbProfile.size(); ++i) {
        QComboBox *cb = cbProfile[i];
        QStringList items;
        for (int j = 0; j < cb->count(); ++j)
            items.append(cb->itemText(j));
        if (items != k.SzablonyProfili) {
            cb->clear();
            cb->addItems(k.SzablonyProfili);
        }
        // An empty name selects nothing, and so does a name that is not among the items, for which
        // findText returns -1.
        cb->setCurrentIndex(k.TekstyProfili[i].isEmpty() ? -1 : cb->findText(k.TekstyProfili[i]));
    }
    ecoUstawTekst(eOsobMaxV, k.WagaOsobMaxV);
    ecoUstawTekst(eOsobPrzedost, k.WagaOsobPrzedost);
    ecoUstawTekst(eCiezMaxV, k.WagaCiezMaxV);
    ecoUstawTekst(eCiezPrzedost, k.WagaCiezPrzedost);
    cbPlynne->setChecked(k.PlynnePrzejscia);
    cbFaktury->setChecked(k.ZuzycieWgFaktur);
    cbBrakDanych->setChecked(k.BrakJakoBrakDanych);
    ecoUstawTekst(eMinOcenKlasyf, k.MinimalnaLiczba);
    bZastosuj->setEnabled(k.Zastosuj);
    m_pokazywanie = false;
}

void TOEV_EcoDriv3_Opcje::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

// The dialog is hidden rather than destroyed when closed, so the timer has to be stopped here;
// FormShow starts it again at the next showing.
void TOEV_EcoDriv3_Opcje::hideEvent(QHideEvent *event)
{
    Timer1->stop();
    QDialog::hideEvent(event);
}

void TOEV_EcoDriv3_Opcje::FormShow()
{
    Timer1->start();
    m_logika->Pokazanie();
}

void TOEV_EcoDriv3_Opcje::Timer1Timer()
{
    m_logika->Takt();
}

// Reports keys and lost focus of the thirty parameter edits to the logic. The filter runs before
// the edit handles the event, so at Klawisz K still holds the text from before the key. Leaving a
// weight passes the indicator's number, counted from 1; leaving either point passes none. The
// event then goes on to the edit, which would otherwise not receive the typed character.
bool TOEV_EcoDriv3_Opcje::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusOut) {
        for (size_t n = 0; n < eParametry.size(); ++n) {
            for (size_t j = 0; j < 3; ++j) {
                if (eParametry[n][j] != watched)
                    continue;
                if (event->type() == QEvent::KeyPress)
                    m_logika->Klawisz();
                else if (j == EcoOpcjeL::Waga)
                    m_logika->OpuszczenieWagi(int(n) + 1);
                else
                    m_logika->OpuszczeniePunktu();
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TOEV_EcoDriv3_Opcje::bDodajClick()
{
    const std::optional<QString> name = TOWprowadzTekst::Zapytaj(
            this, QStringLiteral("Wprowadź nazwę"), QString(), EcoOpcjeL::kMaxNazwaSzablonu);
    // No value means that the entry was cancelled; an empty name, if confirmed, is passed on to
    // the logic.
    if (name)
        m_logika->Dodaj(*name);
}

void TOEV_EcoDriv3_Opcje::bUsunClick()
{
    // The selection is tested first, so the user is not asked to confirm when no template is
    // chosen.
    if (m_logika->K.WybranySzablon < 0 || !Robocze::Potwierdz())
        return;
    m_logika->Usun();
}

void TOEV_EcoDriv3_Opcje::bEksportujClick()
{
    if (Robocze::Potwierdz())
        m_logika->EksportujNaSerwer();
}

void TOEV_EcoDriv3_Opcje::bImportujClick()
{
    if (Robocze::Potwierdz())
        m_logika->ImportujZSerwera();
}

void TOEV_EcoDriv3_Opcje::bZastosujClick()
{
    m_logika->Zastosuj();
}

void TOEV_EcoDriv3_Opcje::bZamknijClick()
{
    // The logic decides whether the dialog may close: on false it stays open with its contents.
    if (m_logika->Zamknij())
        close();
}

namespace velmo {

void registerEcoParametersShots()
{
    registerShot(QStringLiteral("TOEV_EcoDriv3_Opcje"), [] {
        auto *w = new TOEV_EcoDriv3_Opcje;
        w->show();
        return w;
    });
}

} // namespace velmo
