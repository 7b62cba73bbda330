// Roles and permissions share one file: both show the access page.
import { AccessProfilesPage } from "../../manage/AccessProfilesPage";

export default AccessProfilesPage;

export function PermissionsPage() {
  return <AccessProfilesPage />;
}
