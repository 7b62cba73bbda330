// What the login window shows before its session check answers: the greeting in the frame. The
// build writes it into the page's HTML so the window paints before the script has run; the app
// then replaces it with the same screen.
import { ENGLISH_FRAME_TEXTS } from "./frameTexts";
import { SplashFrame } from "./SplashFrame";
import { WelcomeGreeting } from "./WelcomeGreeting";

export function LoginFirstScreen() {
  return (
    <SplashFrame onClose={() => undefined} texts={ENGLISH_FRAME_TEXTS}>
      <WelcomeGreeting texts={ENGLISH_FRAME_TEXTS} />
    </SplashFrame>
  );
}
