// API message encode and decode: a resource list of 2000 resources and a
// small change request, next to the JSON library's own parse and write of
// the same text, which is the floor these can reach.

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <memory>
#include <string>

#include "api/change_messages.h"
#include "api/factory.h"
#include "api/resource_messages.h"

namespace {

using namespace QuenbyMessages;

// Every resource gets four names, one trunked name, a description and both flags, so that encoding
// and decoding meet filled optional fields.
ResourceListResponse MakeResourceList(int count) {
    std::vector<Data::Resource> resources;
    resources.reserve(count);
    for (int i = 0; i < count; ++i) {
        Data::Resource r(i, 0, i % 15);
        const std::string n = std::to_string(i);
        // The short names are cut to the length of their field: entry 1234 gets "P123" and
        // "PORT12". The eight-character name is not cut and fits up to 9999 entries.
        r.GetAlphas().SetAlpha4(("P" + n).substr(0, 4));
        r.GetAlphas().SetAlpha6(("PORT" + n).substr(0, 6));
        r.GetAlphas().SetAlpha8("PORT" + n);
        r.GetAlphas().SetAlpha8U("Port " + n);
        r.GetTrunkedAlphas().SetAlpha8("TRK" + n);
        r.SetDescription("Desk " + n);
        // isSet alternates from entry to entry, so both values occur in the text.
        r.SetScrollLocal(Data::EnabledFlag(true, i % 2 == 0));
        r.SetLatch(Data::EnabledFlag(true, false));
        resources.push_back(std::move(r));
    }
    ResourceListResponse response;
    response.SetResource(std::move(resources));
    return response;
}

ChangeRequest MakeChangeRequest() {
    ChangeRequest request(QuenbyAPI::ChangeType::RESOURCE_SPECIFIC);
    request.SetResource({Data::ResourceAddress(0, 4), Data::ResourceAddress(1, 2), Data::ResourceAddress(2, 7)});
    return request;
}

// Takes no argument, because the benchmark templates call their maker without any.
ResourceListResponse SampleResourceList() { return MakeResourceList(2000); }

// The maker is a template value of deduced type, so one template serves makers that return
// different message classes. The message is built anew on every call; callers do this before their
// timed loop.
template <auto kMakeMessage>
std::string SampleText() {
    auto message = kMakeMessage();
    return WriteQuenbyMessage(message);
}

Json::Value ParseOnly(const std::string& text) {
    // Built on the first call and then reused, so that the timed calls pay for parsing and not for
    // making a reader.
    static const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    Json::Value value;
    reader->parse(text.data(), text.data() + text.size(), &value, nullptr);
    return value;
}

// An empty indentation leaves out line breaks and padding. These are the settings the API tests
// use when they compare a sent message byte for byte with the library's output, so the write
// benchmarks compare like with like.
Json::StreamWriterBuilder CompactWriter() {
    Json::StreamWriterBuilder builder;
    builder["commentStyle"] = "None";
    builder["indentation"] = "";
    return builder;
}

void Finish(benchmark::State& state, std::size_t bytes) {
    // One item is one whole message, not one resource, so a list of 2000 resources counts as 1 per
    // iteration. Call this after the loop, when the iteration count is final.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

template <auto kMakeMessage>
void BM_Decode(benchmark::State& state) {
    const std::string text = SampleText<kMakeMessage>();
    for (auto _ : state) {
        auto parsed = ParseQuenbyMessage(text);
        // Without this check a text that is refused early would look like a very fast decode.
        if (!parsed.message) state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(parsed.message);
    }
    Finish(state, text.size());
}

template <auto kMakeMessage>
void BM_JsonParse(benchmark::State& state) {
    // The same text as BM_Decode gets, so the difference between the two times is what turning the
    // tree into a message costs.
    const std::string text = SampleText<kMakeMessage>();
    for (auto _ : state) benchmark::DoNotOptimize(ParseOnly(text));
    Finish(state, text.size());
}

template <auto kMakeMessage>
void BM_Encode(benchmark::State& state) {
    auto message = kMakeMessage();
    // One write outside the loop finds the text's length for the byte rate.
    const std::size_t size = WriteQuenbyMessage(message).size();
    for (auto _ : state) benchmark::DoNotOptimize(WriteQuenbyMessage(message));
    Finish(state, size);
}

// The JSON library writing the message's tree, already built: the floor the
// encoders are measured against.
template <auto kMakeMessage>
void BM_JsonWrite(benchmark::State& state) {
    // The tree comes from parsing the message's own text before the loop, so that only the writing
    // is timed.
    const Json::Value value = ParseOnly(SampleText<kMakeMessage>());
    const Json::StreamWriterBuilder builder = CompactWriter();
    const std::size_t size = Json::writeString(builder, value).size();
    for (auto _ : state) benchmark::DoNotOptimize(Json::writeString(builder, value));
    Finish(state, size);
}

// The same tree built by hand with the JSON library and written: what a
// hand-copied writer would cost, against which the field lists are measured.
void BM_JsonBuildAndWriteResourceList(benchmark::State& state) {
    const auto response = MakeResourceList(2000);
    // Copied out before the loop, so that fetching the list is not timed.
    const auto resources = response.GetResource();
    const Json::StreamWriterBuilder builder = CompactWriter();
    std::size_t size = 0;
    // Entries and keys are paired by position, so the two arrays must keep the same order. Names
    // without text get no member. StaticString lets the library keep the key's pointer without
    // copying it, which string literals allow because they live as long as the program.
    const auto alphas = [](const AlphaSet& set, Json::Value& out) {
        const AlphaEntry* entries[] = {&set.GetAlpha4(), &set.GetAlpha6(), &set.GetAlpha8(), &set.GetAlpha8U()};
        const char* keys[] = {"alpha4", "alpha6", "alpha8", "alpha8U"};
        for (int i = 0; i < 4; ++i) {
            if (entries[i]->text) out[Json::StaticString(keys[i])] = *entries[i]->text;
        }
    };
    const auto flag = [](const std::optional<Data::EnabledFlag>& f, Json::Value& out) {
        // The caller has already created the member with operator[], so a missing flag would be
        // written as null. The sample list sets both flags.
        if (!f) return;
        out[Json::StaticString("isEnabled")] = f->GetIsEnabled();
        out[Json::StaticString("isSet")] = f->GetIsSet();
    };
    for (auto _ : state) {
        // The tree is built from nothing in every iteration, as building it is part of the cost
        // measured here.
        Json::Value root(Json::objectValue);
        root[Json::StaticString("messageType")] = 2;
        // The member is null until the first append turns it into an array.
        Json::Value& list = root[Json::StaticString("resource")];
        for (const auto& r : resources) {
            Json::Value& e = list.append(Json::Value());
            e[Json::StaticString("resourceIndex")] = r.GetResourceIndex();
            e[Json::StaticString("matrixIndex")] = r.GetMatrixIndex();
            e[Json::StaticString("resourceType")] = r.GetResourceType();
            alphas(r.GetAlphas(), e[Json::StaticString("alphas")]);
            alphas(r.GetTrunkedAlphas(), e[Json::StaticString("trunkedAlphas")]);
            if (r.GetDescription()) e[Json::StaticString("description")] = *r.GetDescription();
            flag(r.GetScrollLocal(), e[Json::StaticString("scrollLocal")]);
            flag(r.GetLatch(), e[Json::StaticString("latch")]);
            e[Json::StaticString("nullified")] = r.GetNullified();
        }
        const std::string text = Json::writeString(builder, root);
        // The length is the same in every iteration; it is kept for the byte rate after the loop.
        size = text.size();
        benchmark::DoNotOptimize(text);
    }
    Finish(state, size);
}

// The explicit names replace the template spelling in the reports and pair decode with parse, and
// encode with write, over the same message.
BENCHMARK(BM_Decode<SampleResourceList>)->Name("BM_DecodeResourceList")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonParse<SampleResourceList>)->Name("BM_JsonParseResourceList")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode<SampleResourceList>)->Name("BM_EncodeResourceList")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonWrite<SampleResourceList>)->Name("BM_JsonWriteResourceList")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonBuildAndWriteResourceList)->Unit(benchmark::kMillisecond);
// The change request holds just three addresses, so its benchmarks keep the default unit of
// nanoseconds.
BENCHMARK(BM_Decode<MakeChangeRequest>)->Name("BM_DecodeChangeRequest");
BENCHMARK(BM_JsonParse<MakeChangeRequest>)->Name("BM_JsonParseChangeRequest");
BENCHMARK(BM_Encode<MakeChangeRequest>)->Name("BM_EncodeChangeRequest");
BENCHMARK(BM_JsonWrite<MakeChangeRequest>)->Name("BM_JsonWriteChangeRequest");

} // namespace
