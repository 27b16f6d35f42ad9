import QtQuick
import Corvane

Dialog {
    titleModel: view.title
    messageModel: view.message
    icon: "star-fill"
    PrimaryButton { model: view.RateNowButton }
    SecondaryButton { model: view.RateLaterButton }
    SecondaryButton { model: view.FeedbackButton; outline: true }
}
