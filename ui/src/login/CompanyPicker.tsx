import { useState } from "react";
import { LogOut } from "lucide-react";
import { invoke, type Company, type User } from "../bridge";
import { avatarInitials, pickerCompanies } from "./loginRules";
import { loginTexts, useTextLanguage } from "./loginTexts";
import { reportKeyringFailure } from "./reportKeyringFailure";
import { saveCurrentCompanyId } from "./session";
import { CompanyDropdown } from "./CompanyDropdown";
import { SplashButton } from "./SplashButton";
import { grey } from "./theme";
import { COLOURS } from "../kit/tokens";

interface Props {
  user: User | null;
  companies: readonly Company[];
  /** False for a session the keyring could not keep: a line under the buttons says so. */
  remembered: boolean;
  onSignOut: () => void;
}

const ellipsis = { overflow: "hidden", textOverflow: "ellipsis", whiteSpace: "nowrap" } as const;

export function CompanyPicker({ user, companies, remembered, onSignOut }: Props) {
  const [chosenId, setChosenId] = useState("");
  const [handingOver, setHandingOver] = useState(false);
  const language = useTextLanguage();
  const offered = pickerCompanies(companies);
  const single = offered.length === 1 ? offered[0] : null;

  const continueWith = async (id: string) => {
    setHandingOver(true);
    await saveCurrentCompanyId(id).catch(reportKeyringFailure);
    await invoke("show_main_window").catch(() => undefined);
    setHandingOver(false);
  };

  const username = user?.username ?? "";
  return (
    <div style={{ position: "relative", display: "flex", flexDirection: "column", gap: 12 }}>
      <div>
        <h2 style={{ margin: 0, fontSize: 24, fontWeight: 800, color: grey[900] }}>{loginTexts.t("login.company.title")}</h2>
        <p style={{ margin: "4px 0 0", fontSize: 13, color: grey[500] }}>{loginTexts.t("login.company.subtitle")}</p>
      </div>
      <div
        style={{
          display: "flex",
          alignItems: "center",
          gap: 10,
          padding: 10,
          border: `1px solid ${grey[200]}`,
          borderRadius: 12,
          background: COLOURS.surface,
        }}
      >
        <div
          aria-hidden
          style={{
            width: 34,
            height: 34,
            flex: "none",
            borderRadius: "50%",
            background: grey[900],
            color: COLOURS.surface,
            display: "flex",
            alignItems: "center",
            justifyContent: "center",
            fontSize: 12,
            fontWeight: 700,
          }}
        >
          {avatarInitials(username)}
        </div>
        <div style={{ flex: 1, minWidth: 0 }}>
          <div style={{ ...ellipsis, fontSize: 13, fontWeight: 600, color: grey[900] }}>{username}</div>
          <div style={{ ...ellipsis, fontSize: 11, color: grey[500] }}>{user?.email ?? ""}</div>
        </div>
        <SplashButton variant="secondary" onClick={onSignOut} style={{ height: 30, fontSize: 12 }}>
          <LogOut size={13} aria-hidden />
          {loginTexts.t("login.company.signOut")}
        </SplashButton>
      </div>
      {single ? (
        <SplashButton busy={handingOver} onClick={() => void continueWith(single.id)} style={{ width: "100%" }}>
          {loginTexts.t("login.company.continueTo", { name: single.name })}
        </SplashButton>
      ) : (
        <>
          <CompanyDropdown companies={offered} chosenId={chosenId} onChoose={setChosenId} />
          <SplashButton
            disabled={chosenId === ""}
            busy={handingOver}
            onClick={() => void continueWith(chosenId)}
            style={{ width: "100%" }}
          >
            {loginTexts.t("login.company.continue")}
          </SplashButton>
        </>
      )}
      {remembered ? null : (
        // Below the screen's own block, which stays where it is with or without the line.
        <p
          role="status"
          lang={language}
          dir="auto"
          style={{ position: "absolute", top: "100%", left: 0, right: 0, margin: "12px 0 0", color: grey[700], fontSize: 11, textAlign: "center" }}
        >
          {loginTexts.t("login.notRemembered")}
        </p>
      )}
    </div>
  );
}
