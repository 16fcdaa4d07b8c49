#pragma once

#include "server/AdresySerwerow.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace velmo {
class GradientPanel;
}

// The dialog "Adresy serwerów": edits, creates and deletes the server address templates of
// TOAdresySerwerow and, on OK, makes the edited addresses the active server set.
class TOAdresySerwerowOkno : public QDialog
{
    Q_OBJECT
public:
    explicit TOAdresySerwerowOkno(TOAdresySerwerow &adresy, QWidget *parent = nullptr);

    // The text prompt of "Nowy" (title, maximum length): the typed name, nothing when cancelled.
    using Zapytanie = std::function<std::optional<QString>(const QString &title, int maxLength)>;
    void UstawZapytanie(Zapytanie prompt) { m_prompt = std::move(prompt); }

    QLabel *Label1 = nullptr; // the data server's group; "Dostęp do serwera XML:" in login mode
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *lLogin = nullptr;
    QLabel *lHaslo = nullptr;
    QComboBox *cbSzab = nullptr;
    QPushButton *bZapisz = nullptr;
    QPushButton *bNowy = nullptr;
    QPushButton *bUsun = nullptr;
    QPushButton *Button6 = nullptr; // switches the way of authentication
    QLineEdit *Edit1 = nullptr;     // data server address
    QLineEdit *Edit2 = nullptr;     // its authentication line
    QLineEdit *eSAltOd = nullptr;
    QLineEdit *eSAltDo = nullptr;
    QCheckBox *CheckBox1 = nullptr; // the SMS and map servers are the first one
    QLineEdit *Edit3 = nullptr;     // SMS server
    QLineEdit *Edit4 = nullptr;
    QLineEdit *Edit5 = nullptr; // map server
    QLineEdit *Edit6 = nullptr;
    QLineEdit *eLogin = nullptr;
    QLineEdit *eHaslo = nullptr;
    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Anuluj
    QPushButton *bPolacz = nullptr;
    QToolButton *obrazPomocy = nullptr;

    // What the edits hold now, as a server set (ports that do not read are 0).
    TZestawSerwerow Wartosci() const;
    bool TrybLoginHaslo() const { return m_loginMode; }

    void FormShow();
    void cbSzabChange();
    void Button6Click();
    void bZapiszClick();
    void bNowyClick();
    void bUsunClick();
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fill(const TZestawSerwerow &values);
    void fillList(const QByteArray &select);
    QByteArray selectedName() const;
    void setMode(bool loginMode, bool clear);
    void modeFromCode();
    void checkSameServers();
    void updateEnabled();
    void loadTexts();

    TOAdresySerwerow &m_adresy;
    Zapytanie m_prompt;
    bool m_loginMode = false;
    QString m_label1Text;
    QList<QWidget *> m_smsMap; // the SMS and map groups
};
