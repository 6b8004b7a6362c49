// Runs every dialog of one window; the program's running dialogs are one stack, so that input,
// closing and the program's end are decided in one place for all of them.
#include "app/window/dialogs/dialog_runner.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "app/messages.h"
#include "app/window/dialogs/lost_window_watch.h"
#include "app/window/printing/background_work.h"

namespace {

QString ToQ(const std::string& text) {
  return QString::fromStdString(text);
}

// The dialogs running now, newest last: each runs in an event loop nested in the one before.
std::vector<QPointer<QDialog>>& Running() {
  static std::vector<QPointer<QDialog>> running;
  return running;
}

// Windows whose close waits until their dialogs have gone.
std::vector<QPointer<QWidget>>& Held() {
  static std::vector<QPointer<QWidget>> held;
  return held;
}

bool ending = false;

// Whether the dialog belongs to `window`: parented to it, or to a window it owns.
bool BelongsTo(const QObject* dialog, const QWidget* window) {
  for (const QObject* parent = dialog->parent(); parent != nullptr; parent = parent->parent()) {
    if (parent == window) {
      return true;
    }
  }
  return false;
}

// Whether the window is `owner` or stands over it, as a dialog it opened does.
bool OwnedBy(const QWindow* window, const QWindow* owner) {
  for (const QWindow* over = window->transientParent(); over != nullptr;
       over = over->transientParent()) {
    if (over == owner) {
      return true;
    }
  }
  return false;
}

bool IsHeld(const QDialog& dialog) {
  const std::vector<QPointer<QWidget>>& held = Held();
  return std::any_of(held.begin(), held.end(), [&](const QPointer<QWidget>& window) {
    return window && BelongsTo(&dialog, window);
  });
}

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    default:
      return false;
  }
}

// While dialogs run, only the newest takes input: no click, key or shortcut reaches any other
// window or an older dialog. Closing a window still does, so that it can be left at any time;
// the dialogs are not modal to Qt, which would drop the close request.
class InputGuard : public QObject {
 public:
  InputGuard() { qApp->installEventFilter(this); }
  ~InputGuard() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (!IsInput(event->type()) || Running().empty() || !Running().back()) {
      return false;
    }
    QDialog* dialog = Running().back();
    // What the newest dialog opens itself takes input too, or it could never be closed: a popup
    // (a combo box's list, a file name's completions, a menu), which holds the pointer and the
    // keys while it is open, and a window of its own (the file dialog's "文件未找到").
    if (auto* widget = qobject_cast<QWidget*>(receiver)) {
      const QWidget* top = widget->window();
      return top != dialog && top->windowType() != Qt::Popup && !BelongsTo(top, dialog);
    }
    if (auto* window = qobject_cast<QWindow*>(receiver)) {
      return window != dialog->windowHandle() && window->type() != Qt::Popup &&
             !OwnedBy(window, dialog->windowHandle());
    }
    // Shortcuts and actions: only those of the dialog.
    return event->type() == QEvent::Shortcut || event->type() == QEvent::ShortcutOverride;
  }
};

// Closes each held window whose dialogs have all gone, once the code that ran them has returned
// to the event loop.
void CloseWhatWasHeld() {
  for (const QPointer<QWidget>& window : Held()) {
    if (!window) {
      continue;
    }
    const bool waiting = std::any_of(Running().begin(), Running().end(), [&](const auto& dialog) {
      return dialog && BelongsTo(dialog, window);
    });
    if (waiting) {
      continue;
    }
    QPointer<QWidget> target = window;
    QTimer::singleShot(0, target, [target] {
      std::vector<QPointer<QWidget>>& held = Held();
      held.erase(std::remove(held.begin(), held.end(), target), held.end());
      if (target) {
        target->close();
      }
    });
  }
}

// A dialog on the running stack for as long as it lives in this scope.
class OnStack {
 public:
  explicit OnStack(QDialog& dialog) {
    if (Running().empty()) {
      guard_ = std::make_unique<InputGuard>();
    }
    Running().emplace_back(&dialog);
  }
  ~OnStack() {
    Running().pop_back();
    guard_.reset();
    CloseWhatWasHeld();
  }
  OnStack(const OnStack&) = delete;
  OnStack& operator=(const OnStack&) = delete;

 private:
  std::unique_ptr<InputGuard> guard_;
};

// While a window asks whether it may close, a close of its window handle ends the window's
// dialogs as Cancel and goes no further: the handle stays, and the window with it.
class CloseIsCancel : public QObject {
 public:
  explicit CloseIsCancel(QWidget& window) : window_(&window), handle_(window.windowHandle()) {
    if (handle_) {
      handle_->installEventFilter(this);
    }
  }
  ~CloseIsCancel() override {
    if (handle_) {
      handle_->removeEventFilter(this);
    }
  }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (receiver != handle_ || event->type() != QEvent::Close || !window_) {
      return false;
    }
    event->ignore();
    for (const QPointer<QDialog>& dialog : std::vector<QPointer<QDialog>>(Running())) {
      if (dialog && BelongsTo(dialog, window_)) {
        dialog->reject();
      }
    }
    return true;
  }

 private:
  QPointer<QWidget> window_;
  QPointer<QWindow> handle_;
};

// Moves a window's frame wholly onto the available area of its screen (its top-left corner
// when it is larger).
void KeepOnScreen(QWidget& dialog, const QWidget* owner) {
  QScreen* screen = owner != nullptr ? owner->screen() : dialog.screen();
  if (screen == nullptr) {
    return;
  }
  const QRect area = screen->availableGeometry();
  const QRect frame = dialog.frameGeometry();
  const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
  const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
  if (x != frame.left() || y != frame.top()) {
    dialog.move(dialog.pos() + QPoint(x - frame.left(), y - frame.top()));
  }
}

void Centre(QWidget& dialog, const QWidget* owner) {
  if (owner == nullptr) {
    return;
  }
  const QSize size = dialog.size().isValid() && dialog.testAttribute(Qt::WA_Resized)
                         ? dialog.size()
                         : dialog.sizeHint();
  const QRect frame = owner->frameGeometry();
  dialog.move(frame.center() - QPoint(size.width() / 2, size.height() / 2));
}

// Placed before it shows; once shown under a window manager its frame is known, and the whole
// frame is kept on the screen.
void Place(QWidget& dialog, const QWidget* owner, DialogRunner::Placement placement) {
  if (placement == DialogRunner::Placement::Centred) {
    Centre(dialog, owner);
  }
  KeepOnScreen(dialog, owner);
  QPointer<QWidget> shown(&dialog);
  QPointer<const QWidget> window(owner);
  const auto keep = [shown, window] {
    if (shown && shown->isVisible()) {
      KeepOnScreen(*shown, window);
    }
  };
  QTimer::singleShot(0, &dialog, keep);
  QTimer::singleShot(100, &dialog, keep);
}

// Where file dialogs start when the user has chosen no folder yet.
QString DocumentsFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QDir(folder).exists() ? folder : QDir::homePath();
}

}  // namespace

DialogRunner::~DialogRunner() {
  // Nothing of the window's work outlives it by more than a page.
  for (const std::shared_ptr<BackgroundWork>& work : works_) {
    CallOffAndWait(*work);
  }
}

DialogRunner::DialogRunner(QWidget* window) : window_(window) {
  RejectEveryDialogWhoseWindowIsLost();
}

QDialog* DialogRunner::openDialog() const {
  for (auto dialog = Running().rbegin(); dialog != Running().rend(); ++dialog) {
    if (*dialog && ((*dialog)->parent() == window_ || BelongsTo(*dialog, window_))) {
      return *dialog;
    }
  }
  return nullptr;
}

int DialogRunner::RunDialog(QDialog& dialog, Placement placement) {
  if (ending || IsHeld(dialog)) {
    return QDialog::Rejected;
  }
  dialog.setWindowModality(Qt::NonModal);
  const OnStack on_stack(dialog);
  // A loop of its own rather than exec(): it ends on the dialog's finished signal, which a
  // dialog whose window was lost still sends, and on the program's end.
  QEventLoop loop;
  const QMetaObject::Connection finished =
      QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
  dialog.setResult(QDialog::Rejected);
  Place(dialog, window_, placement);
  dialog.show();
  dialog.activateWindow();
  loop.exec(QEventLoop::DialogExec);
  QObject::disconnect(finished);
  dialog.hide();
  return dialog.result();
}

bool DialogRunner::WaitFor(const std::string& label, std::function<void()> work) {
  QProgressDialog progress(ToQ(label), ToQ(message::kCancelCaption), 0, 0, window_);
  if (ending || IsHeld(progress)) {
    return false;
  }
  std::erase_if(works_,
                [](const std::shared_ptr<BackgroundWork>& w) { return w->finished.load(); });
  const std::shared_ptr<BackgroundWork> started = StartBackgroundWork(std::move(work));
  works_.push_back(started);
  const std::atomic<bool>* finished = &started->finished;

  progress.setWindowTitle(window_->windowTitle());
  progress.setWindowModality(Qt::NonModal);
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  progress.setMinimumDuration(std::numeric_limits<int>::max());  // shown by the timer below
  progress.hide();
  const OnStack on_stack(progress);
  QApplication::setOverrideCursor(Qt::BusyCursor);
  QEventLoop loop;
  bool cancelled = false;
  QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] {
    cancelled = true;
    loop.quit();
  });
  QObject::connect(&progress, &QDialog::finished, &loop, [&] {
    cancelled = true;
    loop.quit();
  });
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (*finished || ending || progress.wasCanceled()) {
      cancelled = cancelled || progress.wasCanceled();
      loop.quit();
    }
  });
  poll.start(10);
  QTimer::singleShot(500, &progress, [&] {
    if (!*finished) {
      Place(progress, window_, Placement::Centred);
      progress.show();
    }
  });
  loop.exec();
  QApplication::restoreOverrideCursor();
  progress.hide();
  const bool done = *finished && !cancelled && !ending;
  // Work no one waits for stops at its next page.
  if (!*finished) {
    started->called_off = true;
  }
  return done;
}

std::optional<QString> DialogRunner::AskForSaveFile(const QString& title,
                                                    const QString& suggested_name,
                                                    const QStringList& filters) {
  const QString folder =
      save_folder_.isEmpty() || !QDir(save_folder_).exists() ? DocumentsFolder() : save_folder_;
  // Qt's own dialog, whose window the program can watch like any other.
  QFileDialog dialog(window_, title, QDir(folder).filePath(suggested_name));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(filters);
  dialog.selectFile(QDir(folder).filePath(suggested_name));
  if (RunDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  QString path = dialog.selectedFiles().constFirst();
  const QString filter = dialog.selectedNameFilter();
  // "PDF 文件 (*.pdf)": a name without the suffix of any offered type gets the chosen one's.
  const auto suffix_of = [](const QString& type) {
    const int star = type.indexOf(QStringLiteral("*."));
    return star < 0 ? QString() : type.mid(star + 1).section(QLatin1Char(')'), 0, 0);
  };
  const bool has_suffix = std::any_of(filters.begin(), filters.end(), [&](const QString& type) {
    return !suffix_of(type).isEmpty() && path.endsWith(suffix_of(type), Qt::CaseInsensitive);
  });
  if (!has_suffix) {
    path += suffix_of(filter);
  }
  save_folder_ = QFileInfo(path).absolutePath();
  return path;
}

std::optional<QString> DialogRunner::AskForOpenFile(const QString& title, const QString& folder,
                                                    const QStringList& filters) {
  const QString start = !folder.isEmpty() && QDir(folder).exists() ? folder : DocumentsFolder();
  QFileDialog dialog(window_, title, start);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  if (RunDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return dialog.selectedFiles().constFirst();
}

bool DialogRunner::HoldClose(QWidget& window, QCloseEvent& event) {
  std::vector<QPointer<QDialog>> ending_now;
  for (const QPointer<QDialog>& dialog : Running()) {
    if (dialog && BelongsTo(dialog, &window)) {
      ending_now.push_back(dialog);
    }
  }
  if (ending_now.empty()) {
    return false;
  }
  event.ignore();
  std::vector<QPointer<QWidget>>& held = Held();
  if (std::find(held.begin(), held.end(), &window) == held.end()) {
    held.emplace_back(&window);
  }
  for (const QPointer<QDialog>& dialog : ending_now) {
    if (dialog) {
      dialog->reject();
    }
  }
  return true;
}

DialogRunner::AskingOnClose::AskingOnClose(QWidget& window)
    : guard_(std::make_unique<CloseIsCancel>(window)) {}

DialogRunner::AskingOnClose::~AskingOnClose() = default;

void DialogRunner::EndProgram() {
  ending = true;
  for (const QPointer<QDialog>& dialog : std::vector<QPointer<QDialog>>(Running())) {
    if (dialog) {
      dialog->reject();
    }
  }
  // exit() rather than quit(): quit() can be refused by a window's close handling. It leaves
  // every nested event loop too; the commands then run out through dialogs that return at once.
  QApplication::exit(0);
  // Should the event loop ever run again, its dialogs run as before.
  QTimer::singleShot(0, qApp, [] { ending = false; });
}
