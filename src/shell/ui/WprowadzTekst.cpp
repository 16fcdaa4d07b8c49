#include "shell/ui/WprowadzTekst.h"

#include "core/PomoceVL.h"
#include "core/ui/GradientPanel.h"
#include "core/ui/DialogLayout.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOWprowadzTekst *OWprowadzTekst = nullptr;
TOQarn_WprowadzTekst *OQarn_WprowadzTekst = nullptr;

namespace {

// One edit over the row of "OK" and "Anuluj", on the program's gradient.
void buildPrompt(QDialog *dialog, QLineEdit *&edit, QPushButton *&ok, QPushButton *&cancel)
{
    velmo::GradientPanel *panel = velmo::gradientBackground(dialog);
    auto *lay = new QVBoxLayout(panel);
    lay->setContentsMargins(14, 14, 14, 12);
    lay->setSpacing(12);
    edit = new QLineEdit(panel);
    edit->setMinimumWidth(320);
    lay->addWidget(edit);
    ok = velmo::dialogButton(QStringLiteral("OK"), panel);
    cancel = velmo::dialogButton(QStringLiteral("Anuluj"), panel);
    lay->addLayout(velmo::buttonRow({ok, cancel}));
}

bool isEnter(const QKeyEvent *k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

} // namespace

TOWprowadzTekst::TOWprowadzTekst(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOWprowadzTekst"));
    setWindowTitle(QStringLiteral("Wprowadź tekst"));
    setModal(true);
    buildPrompt(this, Edit1, bOk, bAnul);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    bOk->setObjectName(QStringLiteral("bOk"));
    bAnul->setObjectName(QStringLiteral("bAnul"));
    // keys are seen by the window before the controls: Enter and Escape act on their release
    for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(bOk),
                       static_cast<QWidget *>(bAnul)})
        w->installEventFilter(this);
    connect(bOk, &QPushButton::clicked, this, &TOWprowadzTekst::potwierdz);
    connect(bAnul, &QPushButton::clicked, this, &QDialog::reject);
    OWprowadzTekst = this;
}

TOWprowadzTekst::~TOWprowadzTekst()
{
    if (OWprowadzTekst == this)
        OWprowadzTekst = nullptr;
}

void TOWprowadzTekst::showEvent(QShowEvent *event)
{
    Wynik = 0;
    m_pierwszyKlawisz = true;
    bOk->setText(PomoceVL::TekstGlobalnyLub("butOK", "OK"));
    bAnul->setText(PomoceVL::TekstGlobalnyLub("butCancel", "Anuluj"));
    QDialog::showEvent(event);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TOWprowadzTekst::potwierdz()
{
    Wynik = 1;
    accept();
}

bool TOWprowadzTekst::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (isEnter(k) || k->key() == Qt::Key_Escape)
            return true; // handled on release
    } else if (event->type() == QEvent::KeyRelease) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->isAutoRepeat())
            return QDialog::eventFilter(watched, event);
        const bool first = m_pierwszyKlawisz;
        m_pierwszyKlawisz = false;
        if (first && isEnter(k))
            return true;
        if (isEnter(k)) {
            potwierdz();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<QString> TOWprowadzTekst::Zapytaj(QWidget *parent, const QString &caption,
                                                const QString &text, int maxLength)
{
    TOWprowadzTekst dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.Edit1->setText(text);
    if (maxLength > 0)
        dialog.Edit1->setMaxLength(maxLength);
    dialog.exec();
    if (dialog.Wynik != 1)
        return std::nullopt;
    return dialog.Edit1->text();
}

// --- the agriculture edition's prompt
// --------------------------------------------------------------

TOQarn_WprowadzTekst::TOQarn_WprowadzTekst(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOQarn_WprowadzTekst"));
    setWindowTitle(QStringLiteral("Wprowadź tekst"));
    setModal(true);
    buildPrompt(this, edbNowyObszar, bOK, bAnuluj);
    edbNowyObszar->setObjectName(QStringLiteral("edbNowyObszar"));
    QFont bold = edbNowyObszar->font();
    bold.setBold(true);
    edbNowyObszar->setFont(bold);
    bOK->setDefault(true);
    connect(bOK, &QPushButton::clicked, this, [this] {
        Wynik = 1;
        accept();
    });
    connect(edbNowyObszar, &QLineEdit::returnPressed, bOK, &QPushButton::click);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    OQarn_WprowadzTekst = this;
}

TOQarn_WprowadzTekst::~TOQarn_WprowadzTekst()
{
    if (OQarn_WprowadzTekst == this)
        OQarn_WprowadzTekst = nullptr;
}

void TOQarn_WprowadzTekst::showEvent(QShowEvent *event)
{
    Wynik = 0;
    bOK->setText(PomoceVL::TekstGlobalnyLub("butOK", "OK"));
    bAnuluj->setText(PomoceVL::TekstGlobalnyLub("butCancel", "Anuluj"));
    QDialog::showEvent(event);
    edbNowyObszar->setFocus(Qt::OtherFocusReason);
}
