// What the tests of the route window's parts share: pixels of a painted diagram, and Qt's checks
// of a table model.
#pragma once

#include <QAbstractItemModelTester>
#include <QColor>
#include <QImage>
#include <QStringList>
#include <cstdlib>
#include <cstring>
#include <memory>

// Whether a pixel within `rows` rows of (x, y) has the colour, antialiasing allowed for.
inline bool NearColour(const QImage& image, int x, int y, const QColor& colour, int rows = 2) {
  for (int dy = -rows; dy <= rows; ++dy) {
    const QColor c = image.pixelColor(x, y + dy);
    if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
            std::abs(c.blue() - colour.blue()) <
        40) {
      return true;
    }
  }
  return false;
}

// Qt's own checks of an item model (QAbstractItemModelTester), over the model as it stands and
// through every change made to it while this lives; what they find is kept as messages.
class ModelChecks {
 public:
  explicit ModelChecks(QAbstractItemModel* model) {
    found_ = &messages_;
    previous_ = qInstallMessageHandler(&Keep);
    tester_ = std::make_unique<QAbstractItemModelTester>(
        model, QAbstractItemModelTester::FailureReportingMode::Warning);
  }
  ~ModelChecks() {
    tester_.reset();
    qInstallMessageHandler(previous_);
    found_ = nullptr;
  }
  ModelChecks(const ModelChecks&) = delete;
  ModelChecks& operator=(const ModelChecks&) = delete;

  const QStringList& found() const { return messages_; }

 private:
  static void Keep(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (found_ && context.category && std::strcmp(context.category, "qt.modeltest") == 0) {
      found_->append(message);
    } else if (previous_) {
      previous_(type, context, message);
    }
  }

  inline static QStringList* found_ = nullptr;
  inline static QtMessageHandler previous_ = nullptr;
  QStringList messages_;
  std::unique_ptr<QAbstractItemModelTester> tester_;
};
