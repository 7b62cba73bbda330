import { CompanyPicker } from "./CompanyPicker";
import type { FrameTexts } from "./frameTexts";
import { loginTexts } from "./loginTexts";
import { LoginForm } from "./LoginForm";
import { SplashFrame } from "./SplashFrame";
import { useLoginSession } from "./useLoginSession";
import { WelcomeGreeting } from "./WelcomeGreeting";

export function LoginPanel({ onClose }: { onClose: () => void }) {
  const { session, signedIn, signedOut } = useLoginSession();
  const texts = loginTexts.t("login.frame", { returnObjects: true }) as FrameTexts;

  let content;
  if (session.loading || session.screen === "loading") content = <WelcomeGreeting texts={texts} />;
  else if (session.screen === "login") content = <LoginForm onSignedIn={signedIn} unreached={session.unreached} />;
  else
    content = (
      <CompanyPicker
        user={session.user}
        companies={session.companies}
        remembered={session.remembered}
        onSignOut={() => void signedOut()}
      />
    );

  return (
    <SplashFrame onClose={onClose} texts={texts}>
      {content}
    </SplashFrame>
  );
}
