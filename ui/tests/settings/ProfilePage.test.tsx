import { render, screen } from "@testing-library/react";
import { createStore } from "jotai";
import { Provider } from "../../src/shell/state/jotai";
import { userAtom } from "../../src/shell/session";
import { ProfilePage } from "../../src/settings/screens/ProfilePage";

describe("Profile page", () => {
  it.each([
    ["2025-01-15T09:00:00Z", "15/01/2025"],
    ["2024-12-03", "03/12/2024"],
  ])("shows the account's creation %s as %s", (createdAt, shown) => {
    const store = createStore();
    store.set(userAtom, { id: "u1", email: "amel@atlas.dz", username: "amel", created_at: createdAt });
    render(
      <Provider store={store}>
        <ProfilePage />
      </Provider>,
    );
    expect(screen.getByText(shown)).toBeInTheDocument();
  });
});
