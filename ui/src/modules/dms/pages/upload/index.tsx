import { UploadPage } from "../../capture/upload/UploadPage";

export default UploadPage;
