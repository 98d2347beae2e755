// Stand-ins for the open work and the message boxes of an application, over the layer test doubles.
#pragma once

#include "engine/templates/apply_template.h"
#include "layer_doubles.h"
#include "layer_fixtures.h"
#include "test_support.h"

#include <deque>
#include <map>

class FakeTemplateWork : public TemplateWork {
 public:
  QString sign = QStringLiteral("TPLT");
  std::map<std::pair<int, int>, QString> template_ids;  // (page, side) to identifier
  QString TempLateSignNew() const override { return sign; }
  void SetPageTemplateId(int page, int side, const QString& id) override { template_ids[{page, side}] = id; }
};

class FakeQuestions : public TemplateQuestions {
 public:
  std::deque<bool> answers;  // given in turn; No when they run out
  std::vector<QString> asked, messages;
  void ShowMessage(const QString& text) override { messages.push_back(text); }
  bool AskYesNo(const QString& text) override {
    asked.push_back(text);
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

// The language texts that an application shows, each its own number, so a test reads which it was.
inline QStringList NumberedTexts() {
  QStringList texts;
  for (int n = 0; n <= 500; ++n) texts << (n == 0 ? QString() : QStringLiteral("<%1>").arg(n));
  return texts;
}

struct TemplateBench : LayerBench {
  FakeTemplateWork template_work;
  FakeQuestions questions;
  TemplateContext template_context{context, &template_work, questions};
  TemplateBench() { state.LanguageTexts = NumberedTexts(); }
};

// A work with its folder in a scratch folder and a 600 x 400 page side, a spread of two sides on the
// surface.
struct WorkFolderBench : TemplateBench {
  ScratchFolder folder;
  WorkFolderBench() {
    state.CurrentWorkFolder = folder.Path();
    state.ViewBaseWidth = state.ViewBaseHeight = 45;
    work.page_width = 600;
    work.page_height = 400;
    MakePage(surface, 1200, 400);
  }
};
