import QtQuick
import Corvane

Dialog {
    titleModel: view.title
    messageModel: view.message
    icon: "star-fill"
    PrimaryButton { model: view.RateNowButton }
    SecondaryButton { model: view.FeedbackButton; outline: true }
    SecondaryButton { model: view.RateLaterButton }
}
