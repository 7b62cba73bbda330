// What the login window shows before its session check answers: the greeting in the frame. The
// build writes it into the page's HTML, once per language, so the window paints before the script
// has run; the app then replaces it with the same screen.
import { FRAME_TEXTS, type FrameLanguage } from "./frameTexts";
import { SplashFrame } from "./SplashFrame";
import { WelcomeGreeting } from "./WelcomeGreeting";

export function LoginFirstScreen({ language }: { language: FrameLanguage }) {
  const texts = FRAME_TEXTS[language];
  return (
    <SplashFrame onClose={() => undefined} texts={texts}>
      <WelcomeGreeting texts={texts} />
    </SplashFrame>
  );
}
