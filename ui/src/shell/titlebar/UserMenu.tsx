// The user and company drop-down of the title bar: profile and settings, language, switching
// company and signing out.
import { ArrowRightLeft, ChevronDown, ChevronRight, Languages, LogOut, Settings, User, type LucideIcon } from "lucide-react";
import { useRef, useState, type ReactNode, type RefObject } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router-dom";
import { mayLeave } from "../api";
import { reportSignOutKept, showSplashWindow, signOut } from "../auth";
import { changeLanguage } from "../i18n";
import { useDismiss } from "../menus/useDismiss";
import { companiesAtom, currentCompanyAtom, currentRoleAtom, discardDrafts, userAtom } from "../session";
import { useAtomValue } from "../state/jotai";
import { companyInitials, roleBadgeColors, userInitials, workspaceChip } from "./userMenuRules";

const LANGUAGE_BUTTONS = [
  { code: "en", text: "EN" },
  { code: "fr", text: "FR" },
  { code: "ar", text: "ع" },
];

function MenuLink({ Icon, text, shortcut, onChoose }: { Icon: LucideIcon; text: string; shortcut: string; onChoose: () => void }) {
  return (
    <button type="button" role="menuitem" className="vesk-user-menu-link" onClick={onChoose}>
      <Icon size={14} aria-hidden />
      <span className="vesk-user-menu-link-text">{text}</span>
      <span className="vesk-user-menu-shortcut">{shortcut}</span>
      <ChevronRight size={11} className="vesk-user-menu-link-chevron" aria-hidden />
    </button>
  );
}

export function UserMenu() {
  const { t, i18n } = useTranslation("common");
  const user = useAtomValue(userAtom);
  const companies = useAtomValue(companiesAtom);
  const company = useAtomValue(currentCompanyAtom);
  const role = useAtomValue(currentRoleAtom);
  const navigate = useNavigate();
  const [open, setOpen] = useState(false);
  const triggerRef = useRef<HTMLButtonElement>(null);
  const colors = roleBadgeColors(role);
  const chip = workspaceChip(company, companies.length, t("nav.workspaces"));
  const close = () => setOpen(false);

  const go = (path: string) => {
    close();
    navigate(path);
  };
  // Leaving while a write runs or may have been stored asks first, naming the write.
  const switchCompany = async () => {
    close();
    if (await mayLeave(t, "switchCompany")) await showSplashWindow();
  };
  const leave = async () => {
    close();
    if (!(await mayLeave(t, "signOut"))) return;
    discardDrafts();
    await signOut().catch(reportSignOutKept);
    await showSplashWindow();
  };

  return (
    <div className="vesk-user-menu">
      <button
        ref={triggerRef}
        type="button"
        className="vesk-user-menu-trigger"
        aria-haspopup="menu"
        aria-expanded={open}
        data-open={open || undefined}
        onClick={() => setOpen((value) => !value)}
      >
        <span className="vesk-user-menu-tile">
          {companyInitials(company)}
          <span
            className="vesk-user-menu-avatar"
            style={{ background: colors.dot }}
            title={`${user?.username ?? ""} · ${role}`}
          >
            {userInitials(user)}
          </span>
        </span>
        <span className="vesk-user-menu-who">
          <span className="vesk-user-menu-email">{user?.email || "—"}</span>
          <span className="vesk-user-menu-name">
            {user?.username || "—"}
            <span className="vesk-user-menu-role" style={{ color: colors.text, background: `${colors.dot}1a` }}>
              {role}
            </span>
          </span>
        </span>
        <ChevronDown size={12} className="vesk-user-menu-chevron" aria-hidden />
      </button>
      {open && (
        <UserMenuDrop trigger={triggerRef} onClose={close}>
          {chip !== null && <div className="vesk-user-menu-chip">{chip}</div>}
          <div className="vesk-user-menu-divider" />
          <MenuLink Icon={User} text={t("nav.profile")} shortcut="⌘P" onChoose={() => go("/settings/profile")} />
          <MenuLink Icon={Settings} text={t("nav.settings")} shortcut="⌘," onChoose={() => go("/settings")} />
          <div className="vesk-user-menu-divider" />
          <div className="vesk-user-menu-lang-label">
            <Languages size={11} aria-hidden />
            {t("lang.label")}
          </div>
          <div className="vesk-user-menu-langs">
            {LANGUAGE_BUTTONS.map(({ code, text }) => (
              <button
                key={code}
                type="button"
                lang={code}
                aria-pressed={i18n.language === code}
                className="vesk-user-menu-lang"
                onClick={() => void changeLanguage(code)}
              >
                {text}
              </button>
            ))}
          </div>
          <div className="vesk-user-menu-bottom">
            {companies.length > 1 && (
              <>
                <button type="button" role="menuitem" className="vesk-user-menu-switch" onClick={() => void switchCompany()}>
                  <ArrowRightLeft size={13} aria-hidden />
                  {t("nav.switch")}
                </button>
                <span className="vesk-user-menu-bottom-divider" aria-hidden />
              </>
            )}
            <button type="button" role="menuitem" className="vesk-user-menu-signout" onClick={() => void leave()}>
              <LogOut size={13} aria-hidden />
              {t("nav.signOut")}
            </button>
          </div>
        </UserMenuDrop>
      )}
    </div>
  );
}

function UserMenuDrop({ trigger, onClose, children }: { trigger: RefObject<HTMLElement | null>; onClose: () => void; children: ReactNode }) {
  const drop = useRef<HTMLDivElement>(null);
  useDismiss([drop, trigger], onClose);
  return (
    <div ref={drop} role="menu" className="vesk-user-menu-drop">
      {children}
    </div>
  );
}
