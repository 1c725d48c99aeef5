#include "click.h"

#include "mix_proportion.h"

#include <string>

namespace vendrasil {
namespace {

// The store the click reads and writes, noting what it writes: each write
// is read back as written, as from a box.
class ClickStore final : public FieldTexts {
public:
    explicit ClickStore(const FieldTextArray& shown) { answer_.texts = shown; }

    std::string GetUnitText(Field field) const override { return answer_.texts[Index(field)]; }
    void SetUnitText(Field field, std::string_view text) override
    {
        answer_.texts[Index(field)] = text;
        answer_.written[Index(field)] = true;
    }
    const ClickAnswer& Answer() const { return answer_; }

private:
    static std::size_t Index(Field field) { return static_cast<std::size_t>(field); }

    ClickAnswer answer_;
};

} // namespace

ClickAnswer Click(const FieldTextArray& shown)
{
    ClickStore store(shown);
    CalculateMixProportion(store);
    return store.Answer();
}

} // namespace vendrasil
