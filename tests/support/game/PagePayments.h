#pragma once

// The hosting page's payment script as the tests play it: the status object that the
// page reports for a payment, signed as the stand-in server checks it.
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <string>

#include "platform/ext/PageBridge.h"
#include "platform/io/Json.h"
#include "velmar/WebPayment.h"

namespace vt {

// The stand-in server's payment secret in the tests (its `paymentSecret`).
inline constexpr const char* kTestPaymentSecret = "velmar-test-payment-secret";

inline std::string base64Url(const std::string& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    while (!out.empty() && out.back() == '=') out.pop_back();
    for (char& c : out) c = c == '+' ? '-' : c == '/' ? '_' : c;
    return out;
}

// Base64url(HMAC-SHA256 of the encoded payload) "." Base64url(payload JSON).
inline std::string signedPaymentRequest(const vp::Json& payload, const std::string& secret = kTestPaymentSecret) {
    const std::string body = base64Url(vp::json::write(payload));
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()), reinterpret_cast<const unsigned char*>(body.data()),
         body.size(), mac, &n);
    return base64Url(std::string(reinterpret_cast<const char*>(mac), n)) + "." + body;
}

// What the page reports for payment `paymentId` of pack `offerId`.
inline vp::Json pagePaymentStatus(std::int64_t offerId, const std::string& paymentId, const std::string& status = "completed") {
    return {{"status", status},
            {"amount", "4.99"},
            {"currency", "USD"},
            {"payment_id", paymentId},
            {"quantity", 1},
            {"signed_request", signedPaymentRequest({{"payment_id", paymentId}, {"offerId", offerId}})}};
}

// The arguments of the page's latest "fbPay" call ([id, product id]), or null.
inline vp::Json lastFbPay(const vp::PageBridgeStandIn& page) {
    const std::string prefix = "call fbPay ";
    for (auto it = page.calls().rbegin(); it != page.calls().rend(); ++it)
        if (it->rfind(prefix, 0) == 0) return vp::json::parse(it->substr(prefix.size())).value_or(nullptr);
    return nullptr;
}

// The page reports `status` to the game's payment handler; false when none is registered.
inline bool reportPayment(vp::PageBridgeStandIn& page, const vp::Json& status) {
    return page.callBack(velmar::build::kWebPaymentCallback, vp::Json::array({status}));
}

// Plays the page's payment of the latest "fbPay": the payment `paymentId` of that pack
// ends with `status`. False when there was no "fbPay" or nothing heard the report.
inline bool payOnPage(vp::PageBridgeStandIn& page, const std::string& paymentId, const std::string& status = "completed") {
    const vp::Json pay = lastFbPay(page);
    if (!pay.is_array() || pay.empty() || !pay[0].is_number_integer()) return false;
    return reportPayment(page, pagePaymentStatus(pay[0].get<std::int64_t>(), paymentId, status));
}

}  // namespace vt
